#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "tools/snapshotcli.h"

// Off screen unless a platform is named, so that no display is needed.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vlnoska::RunSnapshotCli(args, std::cout, std::cerr);
}
