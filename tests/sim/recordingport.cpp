/*
 * Turns what a controller does to its port into a list of strings that a test can compare exactly.
 * Each method appends its entry to `calls` first and only then answers or runs a callback, so
 * calls made from inside a callback come after the entry that triggered them. Answers are read
 * from public members, which a test may change before or during a run.
 */
#include "tests/sim/recordingport.h"

#include "platform/core/shortestdouble.h"

namespace vlnoska {
namespace {

const char* Name(InputField field)
{
    switch (field) {
    case InputField::Mass:
        return "Mass";
    case InputField::Stiffness:
        return "Stiffness";
    case InputField::Displacement:
        return "Displacement";
    }
    // Reached for a value outside the three enumerators, so the entry still has some text.
    return "?";
}

const char* Name(RunButton button)
{
    return button == RunButton::Start ? "Start" : "Clear";
}

} // namespace

std::string ShortestText(double value)
{
    return ShortestDouble(value);
}

std::string RecordingPort::ReadText(InputField field)
{
    calls.push_back(std::string("ReadText(") + Name(field) + ")");
    // A field missing from the map throws std::out_of_range, after the call was recorded.
    return texts.at(field);
}

void RecordingPort::SetEnabled(RunButton button, bool on)
{
    calls.push_back(std::string("SetEnabled(") + Name(button) + (on ? ",true)" : ",false)"));
    enabled[button] = on;
}

bool RecordingPort::SlowModeChecked()
{
    calls.push_back("SlowModeChecked");
    return slowModeChecked;
}

void RecordingPort::ResetTraces()
{
    calls.push_back("ResetTraces");
}
void RecordingPort::PrepareAxes()
{
    calls.push_back("PrepareAxes");
}
void RecordingPort::OpenTrace()
{
    calls.push_back("OpenTrace");
}

void RecordingPort::SetTraceInputs(double m, double k, double x)
{
    calls.push_back("SetTraceInputs(" + ShortestText(m) + "," + ShortestText(k) + "," + ShortestText(x) + ")");
}

void RecordingPort::AppendPoint(double t, double x)
{
    calls.push_back("AppendPoint(" + ShortestText(t) + "," + ShortestText(x) + ")");
}

void RecordingPort::RelaxTimeAxis(double t)
{
    calls.push_back("RelaxTimeAxis(" + ShortestText(t) + ")");
}

void RecordingPort::ClearTraces()
{
    calls.push_back("ClearTraces");
}

void RecordingPort::DrawFrame(double x)
{
    calls.push_back("DrawFrame(" + ShortestText(x) + ")");
    // Frames are numbered only while a callback is set. The entry is already stored, so it stays
    // last in `calls` if the callback throws.
    if (onDrawFrame)
        onDrawFrame(++frameCount_);
}

void RecordingPort::Sleep(int milliseconds)
{
    calls.push_back("Sleep(" + std::to_string(milliseconds) + ")");
}

void RecordingPort::PumpEvents()
{
    calls.push_back("PumpEvents");
    // Passes count even without a callback. The callback may start a nested run that re-enters
    // this method: started in pass 2, its passes are 3, 4 and so on.
    const int pass = ++pumpCount;
    if (onPump)
        onPump(pass);
}

bool RecordingPort::Terminating()
{
    calls.push_back("Terminating");
    return terminating;
}

std::vector<std::string> RecordingPort::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const std::string& call : calls)
        if (call.starts_with(prefix))
            result.push_back(call);
    return result;
}

} // namespace vlnoska
