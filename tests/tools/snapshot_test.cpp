/*
 * Runs the snapshot tool's command line inside the test process and judges it by its status, its
 * text and the files it leaves. Snapshot captures both streams, and the fixture gives each test a
 * temporary folder of its own. Pictures are read back and checked by pixel: the bob's lowest black
 * row tells one step from two, a trace's colour tells the first run from the second, and comparing
 * whole pictures shows what an option changes. The fixed coordinates hold for a window of 1099 by
 * 692 pixels.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "tools/snapshotcli.h"
#include "tools/version.h"

namespace vlnoska {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Snapshot(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = RunSnapshotCli(args, out, err);
    return {code, out.str(), err.str()};
}

class SnapshotTool : public ::testing::Test {
protected:
    // A path in the test's own folder, used for PDFs as well. The folder is removed with its files
    // when the fixture is destroyed, so nothing carries over between tests.
    std::string Png(const char* name) const { return dir_.filePath(name).toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(SnapshotTool, BadUsageIsOneLineAndStatus2)
{
    // The names are relative, so a case accepted by mistake would write into the working
    // directory. 99999999999 does not fit in 32 bits; a trailing --steps, --mass or --print lacks
    // its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a.png", "b.png"},
        {"--steps", "0", "a.png"},
        {"--steps", "-3", "a.png"},
        {"--steps", "12x", "a.png"},
        {"--steps", "99999999999", "a.png"},
        {"--runs", "0", "a.png"},
        {"a.png", "--steps"},
        {"--mass"},
        {"--colour", "red", "a.png"},
        {"a.png", "--print"},
        {"--print", "", "a.png"},
        {"--readout", "0", "a.png"},
        {"--values", "v.png", "--values-width", "8193", "a.png"},
    };
    for (const auto& args : cases) {
        const Outcome o = Snapshot(args);
        EXPECT_EQ(o.code, 2);
        EXPECT_TRUE(o.out.empty());
        EXPECT_EQ(o.err.rfind("vlnoska-snapshot: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(std::string(". usage: ") + std::string(SnapshotCliSynopsis.source) + "\n"),
                  std::string::npos);
        // A single line end in all, which the search above found right after the synopsis: the
        // usage closes the message.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
}

TEST_F(SnapshotTool, HelpGoesToStdout)
{
    const Outcome o = Snapshot({"--help"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out.rfind(std::string("Usage: ") + std::string(SnapshotCliSynopsis.source) + "\n\n", 0), 0u);
    EXPECT_TRUE(o.err.empty());
}

TEST_F(SnapshotTool, VersionGoesToStdoutAndWritesNoPicture)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"--steps", "5", "--version", Png("v.png")}}) {
        const Outcome o = Snapshot(args);
        EXPECT_EQ(o.code, 0);
        EXPECT_EQ(o.out, std::string("vlnoska-snapshot ") + ProgramVersion + "\n");
        EXPECT_TRUE(o.err.empty());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Png("v.png"))));
}

TEST_F(SnapshotTool, ErrorsOfARunAreTheBoxTextAndStatus1)
{
    // Three runs with a bad mass give the message once, not three times: the first error ends the
    // tool.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--mass", "abc"}, "'abc' is not a valid floating point value.\n"},
        {{"--stiffness", "1", "--displacement", ""}, "'' is not a valid floating point value.\n"},
        {{"--mass", "0"}, "Floating point division by zero.\n"},
        {{"--runs", "3", "--mass", "1e400"}, "Floating point overflow.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(Png("failed.png"));
        const Outcome o = Snapshot(args);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.err, c.err);
        EXPECT_FALSE(QFile::exists(dir_.filePath("failed.png"))) << "no picture after an error";
    }
}

// --print: the window's printout in a PDF beside the picture, one A4
// landscape page; a PDF that cannot be written names its file.
TEST_F(SnapshotTool, PrintWritesTheWindowsPrintoutAsAPdf)
{
    const std::string pdf = Png("sheet.pdf");
    const Outcome o = Snapshot({"--steps", "40", "--runs", "2", "--print", pdf, Png("window.png")});
    ASSERT_EQ(o.code, 0) << o.err;
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Latin-1 turns each byte into one character, so binary parts of the PDF cannot upset the
    // search.
    const QString text = QString::fromLatin1(bytes);
    // The (?!s) leaves out /Type /Pages, the node that lists the pages and is not one itself.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1) << "one page";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Png("window.png"))));

    // The message names the file as the system writes paths (with
    // backslashes on Windows).
    const QString missing = dir_.filePath("missing/dir/sheet.pdf");
    // The folder "missing" does not exist, so the file cannot be created.
    const Outcome failed = Snapshot({"--steps", "1", "--print", missing.toStdString(), Png("w2.png")});
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find(QDir::toNativeSeparators(missing).toStdString()), std::string::npos) << failed.err;
}

TEST_F(SnapshotTool, UnwritablePictureIsStatus1)
{
    const Outcome o = Snapshot({"--steps", "1", dir_.filePath("missing/dir/x.png").toStdString()});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("cannot write"), std::string::npos);
}

// Window pixels of Image1's column 60: Panel1 at (0, 0), Panel2 at (1, 1),
// Image1 at (208, 16) inside it.
int BobBottomRowInWindow(const QImage& window)
{
    // The scan goes upwards, so the first black pixel is the bob's lower edge; the mask drops the
    // alpha byte. Taking off 17 = 1 + 16 turns a window row into a row of Image1: 171 becomes 154.
    // The picture must reach row 689 and column 269.
    for (int y = 1 + 16 + 672; y >= 17; --y)
        if ((window.pixel(1 + 208 + 60, y) & 0xFFFFFF) == 0)
            return y - 17;
    return -1;
}

int CountColour(const QImage& image, TColor colour)
{
    // Alpha is masked out on both sides, so only the colour decides.
    const QRgb wanted = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 345; x < image.width(); ++x) // the chart's part of the window
            n += (image.pixel(x, y) & 0xFFFFFF) == wanted;
    return n;
}

TEST_F(SnapshotTool, EachRunStopsAfterExactlyNSteps)
{
    // The bob's centre is at row 149 after one step and at 150 after two, so a step too many or
    // too few shows. After 40 steps the trace is checked instead: red for a first run, green for a
    // second.
    const struct {
        std::vector<std::string> args;
        int bobCentreRow; // for x after the last step; -1: not checked
        int traceColour;  // the newest trace's TColor; -1: not checked (one point draws nothing)
    } cases[] = {
        {{"--steps", "1"}, 149, -1},
        {{"--steps", "2", "--slow"}, 150, -1},
        {{"--steps", "40"}, -1, static_cast<int>(clRed)},
        {{"--steps", "40", "--runs", "2", "--displacement", "10"}, -1, static_cast<int>(clGreen)},
    };
    // A file name for each case, so an earlier picture cannot pass for this one.
    int i = 0;
    for (const auto& c : cases) {
        const std::string png = Png(("shot" + std::to_string(i++) + ".png").c_str());
        std::vector<std::string> args = c.args;
        args.push_back(png);
        const Outcome o = Snapshot(args);
        ASSERT_EQ(o.code, 0) << o.err;
        const QImage shot(QString::fromStdString(png));
        // The helpers below read fixed rows and columns, so another size ends the test here.
        ASSERT_EQ(shot.size(), QSize(1099, 692));
        if (c.bobCentreRow >= 0) {
            // The lower edge lies five rows below the centre: 149 gives 154. args[1] is the step
            // count in each case.
            EXPECT_EQ(BobBottomRowInWindow(shot), c.bobCentreRow + 5) << args[1];
        }
        if (c.traceColour >= 0) {
            EXPECT_GT(CountColour(shot, static_cast<TColor>(c.traceColour)), 20) << args[1];
        }
    }
}

// --readout N marks the run's step N as the keyboard's readout does, its last
// point for any N past the end; --exact adds the exact solution; --values
// saves the values view at the width asked for.

TEST_F(SnapshotTool, ReadoutExactAndValuesChangeOnlyWhatTheyShow)
{
    auto shoot = [this](const char* name, std::vector<std::string> args) {
        args.insert(args.begin(), {"--steps", "40"});
        args.push_back(Png(name));
        const Outcome o = Snapshot(args);
        // ASSERT_EQ needs a void function and this lambda returns a picture, so a failed run goes
        // on and may return a null one.
        EXPECT_EQ(o.code, 0) << o.err;
        return QImage(QString::fromStdString(Png(name)));
    };
    const QImage plain = shoot("plain.png", {});
    const QImage first = shoot("first.png", {"--readout", "1"});
    const QImage last = shoot("last.png", {"--readout", "40"});
    const QImage past = shoot("past.png", {"--readout", "1000000"});
    const QImage exact = shoot("exact.png", {"--exact"});
    // Two null images compare equal, so the comparisons below need a loaded picture to start from.
    ASSERT_FALSE(plain.isNull());
    EXPECT_NE(first, plain);
    EXPECT_NE(last, plain);
    EXPECT_NE(last, first);
    EXPECT_EQ(past, last);
    EXPECT_NE(exact, plain);
    // Only the chart's part of the window changes.
    for (const QImage* shot : {&first, &last, &exact})
        EXPECT_EQ(shot->copy(0, 0, 345, plain.height()), plain.copy(0, 0, 345, plain.height()));

    // The window's picture is not looked at here; the values view is saved to its own file.
    shoot("window.png", {"--values", Png("values.png"), "--values-width", "1500"});
    EXPECT_EQ(QImage(QString::fromStdString(Png("values.png"))).width(), 1500);
}

} // namespace
} // namespace vlnoska
