#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/application.h"
#include "app/commandline.h"
#include "app/parentconsole.h"
#include "app/systemlanguage.h"
#include "app/tform1.h"
#include "app/windowplacement.h"
#include "platform/core/guard.h"

// The texts beyond the design's speak the system's language. --help and
// --version answer without a window (on Windows in the console they were
// typed in); otherwise initialise the application, build the main window,
// open it on the screen and run the event loop until the window is closed.
int main(int argc, char** argv)
{
    vlnoska::UseSystemLanguage();
    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    const auto options = args.subspan(args.empty() ? 0 : 1);
    if (vlnoska::HasInfoOption(options))
        vlnoska::UseParentConsole();
    if (const auto status = vlnoska::RunInfoOption(options, std::cout, VLNOSKA_VERSION))
        return *status;

    vlnoska::InstallStartupFailureHandler();
    vlnoska::Application application(argc, argv);

    std::unique_ptr<vlnoska::TForm1> form1;
    if (const std::optional<std::string> error = vlnoska::Guard([&] { form1 = std::make_unique<vlnoska::TForm1>(); }))
        return vlnoska::ReportStartupFailure(*error);
    vlnoska::OpenOnScreen(*form1);
    return vlnoska::Application::exec();
}
