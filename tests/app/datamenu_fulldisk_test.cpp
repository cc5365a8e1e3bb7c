#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "tests/app/datamenufixture.h"

namespace vlnoska::test {
namespace {

// A small file system of its own, filled up: every write into it fails
// with ENOSPC, as on a full disk. Mounting needs root.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder) : folder_(folder.toStdString())
    {
        QDir().mkpath(folder);
        if (geteuid() != 0 || ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
            return;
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

private:
    std::string folder_;
    bool mounted_ = false;
};

TEST_F(DataMenuTest, ASaveToAFullDiskNamesTheSystemsReasonAndLeavesNoFile)
{
    const FullFileSystem full(Path("full"));
    if (!full.Mounted())
        GTEST_SKIP() << "a full disk is made by mounting a small tmpfs, which needs root";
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
