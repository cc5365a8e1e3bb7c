#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/tform1.h"

// A shown main window for end-to-end tests, with helpers that click its
// buttons the way a user does and stop a run after a given number of steps.
namespace vlnoska::test {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TForm1& Form() { return *form_; }

    // A real left click in the middle of the widget.
    static void Click(QWidget* widget);
    // Replaces the text of a field by typing, as a user does.
    static void Type(QWidget* field, const QString& text);

    // Clicks Start; the run's step `steps` clicks Stop inside its own event
    // pass, so the run ends after exactly that many steps. `eachStep` (if
    // given) runs at every step first, with the step's number from 1.
    void RunSteps(int steps, const std::function<void(int)>& eachStep = {});

private:
    std::unique_ptr<TForm1> form_;
};

} // namespace vlnoska::test
