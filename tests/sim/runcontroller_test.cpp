#include "sim/runcontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "tests/sim/recordingport.h"

namespace vlnoska {
namespace {

using Calls = std::vector<std::string>;

class RunControllerTest : public ::testing::Test {
protected:
    // Presses Stop from inside the pump's pass number `pass`.
    void StopAtPass(int pass)
    {
        port.onPump = [this, pass](int n) {
            if (n == pass)
                controller.Button2Click();
        };
    }

    long Count(const std::string& prefix) const { return static_cast<long>(port.CallsStartingWith(prefix).size()); }

    RecordingPort port;
    RunController controller{port};
};

TEST_F(RunControllerTest, FormCreateResetsTheTraceRegistryOnly)
{
    controller.FormCreate();
    EXPECT_EQ(port.calls, Calls{"ResetTraces"});
    EXPECT_FALSE(controller.StopRequested());
    EXPECT_EQ(controller.StepDelayMs(), 0);
}

TEST_F(RunControllerTest, StartMakesTheCallsInOrderAndStopEndsAfterThePass)
{
    StopAtPass(3);
    controller.Button1Click();
    const Calls expected{
        "PrepareAxes",
        "SetEnabled(Start,false)",
        "SetEnabled(Clear,false)",
        "OpenTrace",
        "ReadText(Mass)",
        "ReadText(Stiffness)",
        "ReadText(Displacement)",
        "SetTraceInputs(1,1,15)",
        "AppendPoint(0.05,14.9625)",
        "DrawFrame(14.9625)",
        "Sleep(0)",
        "PumpEvents",
        "RelaxTimeAxis(0.05)",
        "Terminating",
        "AppendPoint(0.1,14.88759375)",
        "DrawFrame(14.88759375)",
        "Sleep(0)",
        "PumpEvents",
        "RelaxTimeAxis(0.1)",
        "Terminating",
        "AppendPoint(0.15000000000000002,14.775468515625)",
        "DrawFrame(14.775468515625)",
        "Sleep(0)",
        "PumpEvents",
        // Stop, handled inside the pump: Clear first, then Start.
        "SetEnabled(Clear,true)",
        "SetEnabled(Start,true)",
        // The pass still finishes; no further step.
        "RelaxTimeAxis(0.15000000000000002)",
    };
    EXPECT_EQ(port.calls, expected);
    EXPECT_TRUE(controller.StopRequested());
    EXPECT_TRUE(port.enabled[RunButton::Start]);
    EXPECT_TRUE(port.enabled[RunButton::Clear]);
    EXPECT_EQ(controller.State().t, 0.15000000000000002);
}

TEST_F(RunControllerTest, ButtonsAreDisabledWhileRunningAndStopRequestedIsClearedAtStart)
{
    controller.Button2Click(); // Stop while idle: no visible effect but the flag
    EXPECT_EQ(port.calls, (Calls{"SetEnabled(Clear,true)", "SetEnabled(Start,true)"}));
    EXPECT_TRUE(controller.StopRequested());
    EXPECT_TRUE(port.enabled[RunButton::Start]);
    EXPECT_TRUE(port.enabled[RunButton::Clear]);

    bool checked = false;
    port.onPump = [&](int pass) {
        EXPECT_FALSE(port.enabled[RunButton::Start]);
        EXPECT_FALSE(port.enabled[RunButton::Clear]);
        EXPECT_FALSE(controller.StopRequested());
        checked = true;
        if (pass == 2)
            controller.Button2Click();
    };
    controller.Button1Click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(Count("AppendPoint"), 2);
}

TEST_F(RunControllerTest, ClearRemovesAllTraces)
{
    controller.Button3Click();
    EXPECT_EQ(port.calls, Calls{"ClearTraces"});
}

// A field that fails to convert ends the Start after the trace was opened;
// later fields are not read, and the controller is halted until Stop.
TEST_F(RunControllerTest, FailedConversionHaltsAfterOpeningTheTrace)
{
    struct Case {
        const char* mass;
        const char* stiffness;
        const char* displacement;
        const char* message;
        int fieldsRead;
        bool overflow;
    };
    const Case table[] = {
        {"abc", "1", "15", "'abc' is not a valid floating point value", 1, false},
        {"1", " 2 x", "15", "' 2 x' is not a valid floating point value", 2, false},
        {"1", "1", "", "'' is not a valid floating point value", 3, false},
        {"1", "1e400", "15", "Floating point overflow", 2, true},
    };
    const Calls fields{"ReadText(Mass)", "ReadText(Stiffness)", "ReadText(Displacement)"};
    for (const Case& c : table) {
        SCOPED_TRACE(c.message);
        RecordingPort p;
        RunController rc(p);
        rc.Button2Click(); // StopRequested true beforehand, so the Start visibly clears it
        p.calls.clear();
        p.texts = {{InputField::Mass, c.mass},
                   {InputField::Stiffness, c.stiffness},
                   {InputField::Displacement, c.displacement}};
        try {
            rc.Button1Click();
            ADD_FAILURE() << "no error";
        } catch (const EOverflow& e) {
            EXPECT_TRUE(c.overflow);
            EXPECT_STREQ(e.what(), c.message);
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.overflow);
            EXPECT_STREQ(e.what(), c.message);
        }
        Calls expected{"PrepareAxes", "SetEnabled(Start,false)", "SetEnabled(Clear,false)", "OpenTrace"};
        expected.insert(expected.end(), fields.begin(), fields.begin() + c.fieldsRead);
        EXPECT_EQ(p.calls, expected);
        EXPECT_FALSE(rc.StopRequested());
        EXPECT_FALSE(p.enabled[RunButton::Start]);
        EXPECT_FALSE(p.enabled[RunButton::Clear]);

        // Stop leaves the halted state; a corrected Start then runs normally.
        rc.Button2Click();
        EXPECT_TRUE(p.enabled[RunButton::Start]);
        EXPECT_TRUE(p.enabled[RunButton::Clear]);
        p.texts = {{InputField::Mass, "1"}, {InputField::Stiffness, "1"}, {InputField::Displacement, "15"}};
        p.onPump = [&](int) { rc.Button2Click(); };
        p.calls.clear();
        rc.Button1Click();
        EXPECT_EQ(p.CallsStartingWith("OpenTrace").size(), 1u);
        EXPECT_EQ(p.CallsStartingWith("AppendPoint"), Calls{"AppendPoint(0.05,14.9625)"});
    }
}

TEST_F(RunControllerTest, ZeroMassFailsAtTheFirstStepWithoutAPoint)
{
    struct Case {
        const char* mass;
        const char* stiffness;
        const char* message;
    };
    const Case table[] = {
        {"0", "1", "Floating point division by zero"},      {".", "1", "Floating point division by zero"},
        {"1e-400", "1", "Floating point division by zero"}, {"0", "0", "Invalid floating point operation"},
        {"1e-310", "1", "Floating point overflow"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.mass) + " " + c.stiffness);
        RecordingPort p;
        RunController rc(p);
        p.texts[InputField::Mass] = c.mass;
        p.texts[InputField::Stiffness] = c.stiffness;
        try {
            rc.Button1Click();
            ADD_FAILURE() << "no error";
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The inputs converted, so the trace knows them; the step then failed.
        ASSERT_GE(p.calls.size(), 2u);
        EXPECT_EQ(p.calls[p.calls.size() - 2], "ReadText(Displacement)");
        EXPECT_TRUE(p.calls.back().starts_with("SetTraceInputs(")) << p.calls.back();
        EXPECT_TRUE(p.CallsStartingWith("AppendPoint").empty());
        EXPECT_FALSE(p.enabled[RunButton::Start]);
        EXPECT_FALSE(p.enabled[RunButton::Clear]);
        EXPECT_FALSE(rc.StopRequested());
    }
}

// An error from the chart or the drawing ends the run at once; the points
// already appended stay, and the controller is halted.
TEST_F(RunControllerTest, ErrorFromTheFrameDrawingEndsTheRun)
{
    port.onDrawFrame = [](int frame) {
        if (frame == 3)
            throw Error("drawing limit");
    };
    EXPECT_THROW(controller.Button1Click(), Error);
    EXPECT_EQ(Count("AppendPoint"), 3);
    EXPECT_EQ(Count("Sleep"), 2);
    EXPECT_EQ(port.calls.back(), "DrawFrame(14.775468515625)");
    EXPECT_FALSE(port.enabled[RunButton::Start]);
    EXPECT_FALSE(controller.StopRequested());
}

// The check box is handled inside the pump, after the pause of that pass, so
// the new delay applies from the next pass; it persists into later runs.
TEST_F(RunControllerTest, SlowModeAppliesFromTheNextPassAndPersists)
{
    port.onPump = [&](int pass) {
        if (pass == 2 || pass == 4) {
            port.slowModeChecked = pass == 2;
            controller.CheckBox1Click();
        }
        if (pass == 5)
            controller.Button2Click();
    };
    controller.Button1Click();
    EXPECT_EQ(port.CallsStartingWith("Sleep"), (Calls{"Sleep(0)", "Sleep(0)", "Sleep(50)", "Sleep(50)", "Sleep(0)"}));
    EXPECT_EQ(controller.StepDelayMs(), 0);

    port.slowModeChecked = true;
    controller.CheckBox1Click(); // while idle
    EXPECT_EQ(controller.StepDelayMs(), RunController::SlowStepDelayMs);
    port.calls.clear();
    port.onPump = [&](int) { controller.Button2Click(); };
    controller.Button1Click();
    EXPECT_EQ(port.CallsStartingWith("Sleep"), Calls{"Sleep(50)"});
}

// Stop re-enables Start inside the pump, so a Start can be dispatched in the
// same pass: the new run runs nested and takes over the shared state; when it
// is stopped the outer loop resumes, relaxes the axis once with the nested
// run's time and ends.
TEST_F(RunControllerTest, NestedStartTakesOverAndTheOuterLoopEndsAfterIt)
{
    port.onPump = [&](int pass) {
        if (pass == 2) {
            controller.Button2Click();
            port.texts[InputField::Displacement] = "2";
            controller.Button1Click(); // nested run: passes 3, 4, 5
        }
        if (pass == 5)
            controller.Button2Click();
    };
    controller.Button1Click();

    EXPECT_EQ(Count("OpenTrace"), 2);
    EXPECT_EQ(port.CallsStartingWith("SetTraceInputs"), (Calls{"SetTraceInputs(1,1,15)", "SetTraceInputs(1,1,2)"}));
    EXPECT_EQ(port.CallsStartingWith("AppendPoint"),
              (Calls{"AppendPoint(0.05,14.9625)", "AppendPoint(0.1,14.88759375)", "AppendPoint(0.05,1.995)",
                     "AppendPoint(0.1,1.9850125)", "AppendPoint(0.15000000000000002,1.9700624687500001)"}));
    // Nested run's last pass, then the outer pass resumes: one relax, no step.
    const Calls tail(port.calls.end() - 6, port.calls.end());
    EXPECT_EQ(tail,
              (Calls{"Sleep(0)", "PumpEvents", "SetEnabled(Clear,true)", "SetEnabled(Start,true)",
                     "RelaxTimeAxis(0.15000000000000002)", "RelaxTimeAxis(0.15000000000000002)"}));
    EXPECT_TRUE(port.enabled[RunButton::Start]);
    EXPECT_TRUE(port.enabled[RunButton::Clear]);
}

// Closing the window during a run marks the application as terminating; the
// loop then ends after the current pass so that the program can exit.
TEST_F(RunControllerTest, LoopEndsWhenTheApplicationIsTerminating)
{
    port.onPump = [&](int pass) {
        if (pass == 3)
            port.terminating = true;
    };
    controller.Button1Click();
    EXPECT_EQ(Count("AppendPoint"), 3);
    const Calls tail(port.calls.end() - 3, port.calls.end());
    EXPECT_EQ(tail, (Calls{"PumpEvents", "RelaxTimeAxis(0.15000000000000002)", "Terminating"}));
    EXPECT_FALSE(controller.StopRequested());
}

} // namespace
} // namespace vlnoska
