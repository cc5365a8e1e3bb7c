/*
 * Gives each test a fresh, exposed form and drives it with simulated mouse and key events,
 * counting a run's steps through the form's step observer.
 */
#include "tests/app/formfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vlnoska::test {

void FormTest::SetUp()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
}

void FormTest::TearDown()
{
    form_.reset();
}

void FormTest::Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void FormTest::Type(QWidget* field, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    // Clears the selection even when `text` is empty and keyClicks sends nothing.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void FormTest::RunSteps(int steps, const std::function<void(int)>& eachStep)
{
    int step = 0;
    form_->SetStepObserver([this, &step, steps, &eachStep] {
        ++step;
        if (eachStep)
            eachStep(step);
        if (step == steps)
            Click(form_->Button2);
    });
    Click(form_->Button1);
    // The observer refers to this call's `step` and `eachStep`, so it must not outlive them.
    form_->SetStepObserver({});
}

} // namespace vlnoska::test
