#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "tests/app/datamenufixture.h"
#include "tests/support/cannotrun.h"

namespace vlnoska::test {
namespace {

// A small file system of its own, filled up: every write into it fails
// with ENOSPC, as on a full disk. Mounting needs the right to mount: root's,
// or root's inside a user namespace of the test's own.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder) : folder_(folder.toStdString())
    {
        QDir().mkpath(folder);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            error_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        while (filler.write(block) > 0) { }
    }
    ~FullFileSystem()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

// Set in the copy of the test program that runs in a namespace of its own.
constexpr char InNamespace[] = "VLNOSKA_TEST_IN_USER_NAMESPACE";

// The outcome of this test run again in a user and mount namespace of its
// own (util-linux's unshare), as root there, where it may mount.
struct NamespaceRun {
    bool started = false;
    int status = -1;
    std::string output;
};

NamespaceRun RunInUserNamespace()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InNamespace), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                 QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    NamespaceRun run;
    if (!child.waitForStarted(10000)) {
        run.output = child.errorString().toStdString();
        return run;
    }
    run.started = true;
    child.waitForFinished(50000);
    run.output = child.readAll().toStdString();
    run.status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}

TEST_F(DataMenuTest, ASaveToAFullDiskNamesTheSystemsReasonAndLeavesNoFile)
{
    const FullFileSystem full(Path("full"));
    if (!full.Mounted()) {
        if (std::getenv(InNamespace) != nullptr)
            FAIL() << "mounting a small tmpfs failed in the user namespace too: " << full.Error();
        // Without the right to mount here, the same test in a namespace of its own.
        const NamespaceRun run = RunInUserNamespace();
        if (run.status == 0 && run.output.find("[  PASSED  ] 1 test") != std::string::npos)
            return;
        // unshare(1) itself failing: the machine allows no user namespace.
        if (!run.started || run.output.starts_with("unshare:"))
            VLNOSKA_CANNOT_RUN("a full disk is a small tmpfs mounted for the test, which needs the right to mount "
                               "(mount: "
                               << full.Error() << ") or a user namespace (" << run.output << ")");
        FAIL() << "in a user namespace of its own, the test gave status " << run.status << ":\n" << run.output;
    }
    RunSteps(2);
    const std::string reason = std::strerror(ENOSPC); // "No space left on device" in English
    for (QAction* action : {Menu().SaveDataAction(), Menu().SaveChartPictureAction()}) {
        SCOPED_TRACE(action->text().toStdString());
        errors_.clear();
        Choose(Path("full/saved"));
        action->trigger();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(QDir::toNativeSeparators(Path("full/saved")).toStdString()), std::string::npos)
            << errors_[0];
        EXPECT_NE(errors_[0].find(reason), std::string::npos) << errors_[0];
        EXPECT_EQ(QDir(Path("full")).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"filler"});
    }
}

} // namespace
} // namespace vlnoska::test
