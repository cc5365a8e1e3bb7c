#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/commandline.h"
#include "app/tform1.h"
#include "sim/runcontroller.h"
#include "view/chartview.h"
#include "view/rundata.h"

// The window's setup from its command line: --mass, --stiffness,
// --displacement, --slow and a link. Run twice by ctest: in the C locale and
// in a Czech one (LANG=cs_CZ.UTF-8), where the decimal separator is ",".
namespace vlnoska {
namespace {

using Kind = SetupProblem::Kind;

SetupOptions Read(std::vector<const char*> args, const char* separator)
{
    return ReadSetupOptions(args, separator);
}

TEST(SetupOptions, TheFieldsTextsAsTyped)
{
    const SetupOptions czech = Read({"--mass", "0,5", "--stiffness=8", "--displacement", "-12,250", "--slow"}, ",");
    EXPECT_TRUE(czech.problems.empty());
    EXPECT_EQ(czech.setup, (SetupTexts{"0,5", "8", "-12,250", true}));
    // Exactly as typed: spaces, a sign, an exponent; a text may start with "-".
    EXPECT_EQ(Read({"--mass", " +5.e-1 ", "--displacement", "-15"}, ".").setup,
              (SetupTexts{" +5.e-1 ", std::nullopt, "-15", std::nullopt}));
    EXPECT_EQ(Read({}, ".").setup, SetupTexts());
    // Anything else that is not Qt's is said and ignored; --help and
    // --version were answered before the window.
    const SetupOptions other = Read({"--mas", "2", "-x", "--version"}, ".");
    EXPECT_EQ(other.unknown, (std::vector<std::string>{"--mas", "-x"}));
    EXPECT_EQ(other.setup, SetupTexts());
    EXPECT_TRUE(other.problems.empty());
}

TEST(SetupOptions, ALinksNumbersInTheUsersSeparator)
{
    const char* link = "https://school.example/vlnoska/#v=1&m=0.5&k=8&x=-12.25&pomalu=1";
    EXPECT_EQ(Read({link}, ",").setup, (SetupTexts{"0,5", "8", "-12,25", true}));
    EXPECT_EQ(Read({link}, ".").setup, (SetupTexts{"0.5", "8", "-12.25", true}));
    // A page from disk, a bare fragment, and after "--".
    EXPECT_EQ(Read({"file:///home/u/index.html#v=1&k=3"}, ",").setup.stiffness, "3");
    EXPECT_EQ(Read({"#v=1&k=3"}, ",").setup.stiffness, "3");
    EXPECT_EQ(Read({"--", "v=1&k=3#v=1&k=4"}, ",").setup.stiffness, "4");
    // The options win over the link.
    EXPECT_EQ(Read({"--mass", "2,5", link, "--displacement=1"}, ",").setup, (SetupTexts{"2,5", "8", "1", true}));
}

TEST(SetupOptions, WhatCannotBeUsedIsSaidAndNothingIsUsed)
{
    const auto problems = [](std::vector<const char*> args, const char* separator) {
        const SetupOptions read = Read(std::move(args), separator);
        EXPECT_EQ(read.setup, SetupTexts());
        return read.problems;
    };
    const auto p = [](Kind kind, const char* text, SetupItem item = SetupItem::Mass, const char* separator = "") {
        return SetupProblem{kind, item, text, separator};
    };
    using List = std::vector<SetupProblem>;
    EXPECT_EQ(problems({"--mass", "abc", "--stiffness", "2"}, ","), List{p(Kind::NotANumber, "abc")});
    EXPECT_EQ(problems({"--stiffness", "0.5"}, ","), List{p(Kind::WrongSeparator, "0.5", SetupItem::Stiffness, ",")});
    EXPECT_EQ(problems({"--displacement", "1e400"}, "."), List{p(Kind::OutOfRange, "1e400", SetupItem::Displacement)});
    EXPECT_EQ(problems({"--mass"}, "."), List{p(Kind::MissingValue, "--mass")});
    EXPECT_EQ(problems({"--mass", "1", "--mass=2"}, "."), List{p(Kind::GivenTwice, "--mass")});
    // An option's text with "#" or "://" in it is still the option's, not a link.
    EXPECT_EQ(problems({"--mass=0,5#"}, ","), List{p(Kind::NotANumber, "0,5#")});
    EXPECT_EQ(problems({"--stiffness=http://8"}, "."), List{p(Kind::NotANumber, "http://8", SetupItem::Stiffness)});
    EXPECT_EQ(problems({"https://a.example/#v=1&m=abc"}, "."), List{p(Kind::NotANumber, "abc")});
    EXPECT_EQ(problems({"https://a.example/vlnoska/"}, "."), List{p(Kind::NoSetup, "")});
    EXPECT_EQ(problems({"#v=1", "#v=1&m=2"}, "."), List{p(Kind::SecondLink, "#v=1&m=2")});
    // A bad link is not mended by the options.
    EXPECT_EQ(problems({"#v=1&m=abc", "--mass", "2"}, "."), List{p(Kind::NotANumber, "abc")});
}

TEST(SetupOptions, TheReportOnStandardError)
{
    SetupOptions options = Read({"--mas", "--mass", "abc", "#v=1&k=0,5"}, ".");
    std::ostringstream err;
    ReportSetupOptions(options, err);
    EXPECT_EQ(err.str(),
              "vlnoska: “--mas” is no option of Vlnoska's and is ignored.\n"
              "vlnoska: This setup could not be used, so Vlnoska opens with its own values. The mass "
              "“abc” is not a number. The stiffness “0,5” is not a number: its decimal separator must be "
              "“.”.\n");
    std::ostringstream quiet;
    ReportSetupOptions(Read({"--mass", "2"}, "."), quiet);
    EXPECT_EQ(quiet.str(), "");
}

// The window as main() builds it, with the system's separator.
class SetupWindow : public ::testing::Test {
protected:
    void SetUp() override { separator_ = QLocale::system().decimalPoint().toStdString(); }

    // A number's text with the system's separator: "0,5" in Czech.
    std::string Local(std::string text) const
    {
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, separator_);
        return text;
    }
    std::unique_ptr<TForm1> Create(std::vector<std::string> args)
    {
        std::vector<const char*> pointers;
        for (const std::string& arg : args)
            pointers.push_back(arg.c_str());
        std::ostringstream captured;
        std::unique_ptr<TForm1> form = CreateMainWindow(pointers, captured);
        err_ = captured.str();
        return form;
    }
    static std::string Fields(const TForm1& form)
    {
        return (form.Edit1->text() + '|' + form.Edit2->text() + '|' + form.Edit4->text() + '|'
                + (form.CheckBox1->isChecked() ? "slow" : "fast"))
            .toStdString();
    }
    // Starts a run that Stop ends after its first step.
    static void RunOneStep(TForm1& form)
    {
        form.SetStepObserver([&form] { QTest::mouseClick(form.Button2, Qt::LeftButton); });
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        form.SetStepObserver({});
    }

    std::string separator_;
    std::string err_;
};

// The Czech run of this program really has a decimal comma.
TEST_F(SetupWindow, TheLocalesSeparator)
{
    const QByteArray lang = qgetenv("LANG");
    EXPECT_EQ(separator_, lang.startsWith("cs_CZ") ? "," : ".") << lang.constData();
}

TEST_F(SetupWindow, TheOptionsFillTheFieldsAndStartNothing)
{
    const std::unique_ptr<TForm1> form
        = Create({"--mass", Local("0.5"), "--stiffness", "8", "--displacement", Local("-12.250"), "--slow"});
    EXPECT_EQ(err_, "");
    EXPECT_EQ(Fields(*form), Local("0.5") + "|8|" + Local("-12.250") + "|slow");
    EXPECT_EQ(form->GetChartView().RunIndex(), -1); // no run
    EXPECT_EQ(form->GetController().StepDelayMs(), RunController::SlowStepDelayMs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    RunOneStep(*form);
    const std::vector<RunTrace> runs = form->GetChartView().RunTraces();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_TRUE(runs[0].inputs.has_value());
    EXPECT_EQ(runs[0].inputs->m, 0.5);
    EXPECT_EQ(runs[0].inputs->k, 8.0);
    EXPECT_EQ(runs[0].inputs->x0, -12.25);
}

TEST_F(SetupWindow, ALinkFillsTheFieldsInTheSystemsSeparator)
{
    const std::unique_ptr<TForm1> form = Create({"https://school.example/vlnoska/#v=1&m=0.5&k=8&x=-12.25&pomalu=0"});
    EXPECT_EQ(err_, "");
    EXPECT_EQ(Fields(*form), Local("0.5") + "|8|" + Local("-12.25") + "|fast");
    EXPECT_EQ(form->GetController().StepDelayMs(), 0);
}

TEST_F(SetupWindow, ABadSetupLeavesTheDefaultsAndIsSaid)
{
    const std::unique_ptr<TForm1> form = Create({"--mass", Local("0.5"), "--stiffness", "abc", "--slow"});
    EXPECT_EQ(Fields(*form), "1|1|15|fast");
    EXPECT_EQ(err_,
              "vlnoska: This setup could not be used, so Vlnoska opens with its own values. The stiffness “abc” "
              "is not a number.\n");
}

} // namespace
} // namespace vlnoska
