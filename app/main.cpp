#include <exception>
#include <memory>

#include "app/application.h"
#include "app/tform1.h"
#include "platform/core/errors.h"

// Initialise the application, build the main window, show it and run the
// event loop until the window is closed.
int main(int argc, char** argv)
{
    vlnoska::InstallStartupFailureHandler();
    vlnoska::Application application(argc, argv);

    std::unique_ptr<vlnoska::TForm1> form1;
    try {
        form1 = std::make_unique<vlnoska::TForm1>();
    } catch (const std::exception& error) {
        return vlnoska::ReportStartupFailure(vlnoska::ErrorMessage(error));
    }
    form1->show();
    return vlnoska::Application::exec();
}
