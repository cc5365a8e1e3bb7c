/*
 * Gives failures a visible end. Before the window is up, a fatal Qt message or a reported start-up
 * error becomes an "Application Error" line on stderr and status 1. Once events flow, notify turns
 * an error thrown during delivery into an error box, and the event loop goes on.
 */
#include "app/application.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/programicon.h"
#include "app/systemlanguage.h"
#include "platform/core/guard.h"
#include "platform/shell/bundledfonts.h"
#include "platform/shell/errorbox.h"

namespace vlnoska {

namespace {

QtMessageHandler previousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (previousHandler != nullptr)
            previousHandler(type, context, message);
        return;
    }
    // Qt would abort after a fatal message; end the way a failed start-up does.
    std::fprintf(stderr, "Application Error: %s\n", message.toLocal8Bit().constData());
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so the line is pushed
    // out first.
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(ProgramIcon());
    RegisterBundledFonts();
    LoadQtTranslations(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Carries the handler's result out of the lambda, because Guard's own return value is the
    // error text.
    bool handled = false;
    if (const std::optional<std::string> error = Guard([&] { handled = QApplication::notify(receiver, event); })) {
        ShowErrorBox(*error);
        return false;
    }
    return handled;
}

void InstallStartupFailureHandler()
{
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
}

int ReportStartupFailure(const std::string& message)
{
    std::fprintf(stderr, "Application Error: %s\n", message.c_str());
    std::fflush(stderr);
    ShowErrorBox(message, QStringLiteral("Application Error"), nullptr);
    return 1;
}

} // namespace vlnoska
