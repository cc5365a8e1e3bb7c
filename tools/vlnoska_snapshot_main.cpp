#include <QApplication>
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/systemlanguage.h"
#include "platform/shell/bundledfonts.h"
#include "tools/snapshotcli.h"

namespace {

// Standard error carries only the tool's own messages (a script reads them):
// Qt's debug notes and warnings, such as a missing runtime directory of the
// off-screen platform, are left out; critical and fatal messages still show.
void QuietMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

// Off screen unless a platform is named, so that no display is needed; the
// texts beyond the design's (the help, the printout's) in the system's language.
int main(int argc, char** argv)
{
    vlnoska::UseSystemLanguage();
    qInstallMessageHandler(QuietMessageHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vlnoska::RegisterBundledFonts();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vlnoska::RunSnapshotCli(args, std::cout, std::cerr);
}
