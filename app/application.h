#pragma once

#include <QApplication>

namespace vlnoska {

// The application object, with Qt's own texts in the language spoken (see
// LoadQtTranslations). Every handler of the window catches its own errors;
// notify is only a last net that reports, in the error box, an error that
// escaped some other event handler, so that none is dropped in silence.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Routes Qt's fatal messages (no display, no platform plugin) to a clear
// "Application Error" on stderr and exit code 1 instead of an abort; other
// messages go to the previous handler. Install before creating Application.
void InstallStartupFailureHandler();

// Reports a failure to build the main window: the message on stderr and in a
// box titled "Application Error". Returns the program's exit code, 1.
int ReportStartupFailure(const std::string& message);

} // namespace vlnoska
