/*
 * Drives the data menu of a real form through its actions, shortcuts and mouse clicks, then checks
 * what lands on the clipboard, in files and in printed PDFs. The fixture puts callbacks in place
 * of the file dialog, the printer dialog and the error report; they read or fill its own fields,
 * so a test sets the next path, triggers an action and looks at the result. Expected numbers come
 * from the simulator's command line, run in-process, and expected pictures are drawn anew with the
 * chart and spring drawing code. Files go into a temporary folder.
 */
#include "app/datamenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/core/color.h"
#include "platform/core/strtofloat.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/app/formfixture.h"
#include "tests/support/fixedmeasure.h"
#include "tools/simcli.h"
#include "view/chartview.h"
#include "view/springfigure.h"

namespace vlnoska::test {
namespace {

// Cuts at each separator and keeps empty parts, so there is one part more than there are
// separators: "a\n" gives "a" and "". The separator must not be empty, or `from` would never
// advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Gives back a marker with the path when the file cannot be opened, so that the comparison in the
// test fails with a message that names it. The bytes come unchanged, since no text mode translates
// line ends.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

// The rows vlnoska-sim writes for the inputs: step, t, x (its v left out).
std::vector<std::vector<std::string>> SimRows(const std::string& m, const std::string& k, const std::string& x,
                                              int steps)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"--steps", std::to_string(steps), m, k, x};
    // EXPECT and not ASSERT, because ASSERT can only stand in a function that returns void. After
    // a failure the rows are whatever was printed.
    EXPECT_EQ(RunSimCli(args, out, err), 0) << err.str();
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Split(out.str(), "\n")) {
        // Neither the heading nor the empty part after the last line break is a row.
        if (line.empty() || line.starts_with("step"))
            continue;
        std::vector<std::string> fields = Split(line, ",");
        // A line that is not empty splits into at least one field, so there is one to drop.
        fields.pop_back();
        rows.push_back(fields);
    }
    return rows;
}

// Stands in for the dialogs around the menu: `chosen_` goes in as the next answer of the save
// dialog, while `kinds_`, `errors_` and `printerDialogs_` record what the menu asked for and
// reported. Tests compare these records after triggering an action, and clear `errors_` themselves
// when they trigger several.
class DataMenuTest : public FormTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the lines below already use its form.
        FormTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // The window is the active one, as when a user works in it: its
        // shortcuts apply.
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
        Form().SetErrorReporter([this](const std::string& message) { errors_.push_back(message); });
        Menu().SetFileChooser([this](DataMenu::FileKind kind) -> std::optional<DataMenu::FileChoice> {
            // Recorded before the path is looked at, so a cancelled dialog counts as asked too. An
            // empty path stands for cancelling.
            kinds_.push_back(kind);
            if (chosen_.path.isEmpty())
                return std::nullopt;
            return chosen_;
        });
        // Answers like an accepted dialog and turns the print into a PDF at a fixed path, which
        // the printing tests read back.
        Menu().SetPrinterChooser([this](QPrinter& printer) {
            ++printerDialogs_;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path("chart.pdf"));
            return true;
        });
        // Kept for TearDown: the separator is set outside this object, so a comma set by one test
        // would otherwise reach the next.
        separator_ = DecimalSeparator();
    }

    void TearDown() override
    {
        SetDecimalSeparator(separator_);
        FormTest::TearDown();
    }

    DataMenu& Menu() { return Form().GetDataMenu(); }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // What the save dialog will choose next.
    void Choose(const QString& path, bool plainCsv = false) { chosen_ = {path, plainCsv}; }

    // One run through the window's fields and buttons, stopped after `steps`.
    void Run(const QString& m, const QString& k, const QString& x, int steps)
    {
        // The texts are typed as a user would write them, so they follow the separator in force:
        // the printing test types "0,5" after setting the comma.
        Type(Form().Edit1, m);
        Type(Form().Edit2, k);
        Type(Form().Edit4, x);
        RunSteps(steps);
    }

    // The two runs every data test compares with vlnoska-sim.
    void RunTwo()
    {
        // ExpectSimsRows has these inputs, the step counts 5 and 7 and the order of the runs
        // written into it, so a change here needs the same change there.
        Run(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("15"), 5);
        Run(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-4"), 7);
    }

    // Checks text written in `fieldSeparator` and `decimal` against
    // vlnoska-sim's rows of the two runs, value for value.
    static void ExpectSimsRows(const std::string& text, const std::string& fieldSeparator, const std::string& decimal)
    {
        const std::vector<std::string> lines = Split(text, "\n");
        // Thirteen lines, each ended by "\n", split into fourteen parts. It is an ASSERT because
        // the loop below uses the line number as an index into the simulator's rows.
        ASSERT_EQ(lines.size(), 1u + 5u + 7u + 1u); // header, rows, the empty rest after the last "\n"
        std::string header;
        // Each of these names is followed by a separator; the last column, x, has none and is
        // added in the comparison.
        for (const char* name : {"run", "m", "k", "x0", "step", "t"})
            header += std::string(name) + fieldSeparator;
        EXPECT_EQ(lines[0], header + "x");
        EXPECT_EQ(lines.back(), "");
        const auto first = SimRows("1", "1", "15", 5);
        const auto second = SimRows("2", "3", "-4", 7);
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            std::vector<std::string> fields = Split(lines[i], fieldSeparator);
            ASSERT_EQ(fields.size(), 7u);
            for (std::string& field : fields) {
                // Turns the field back to a decimal point so that it can be compared as text:
                // "14,9625" becomes "14.9625". The search for a point has to come before that, or
                // a number written with the wrong separator would pass unnoticed.
                if (decimal != ".") {
                    EXPECT_EQ(field.find('.'), std::string::npos);
                    if (const std::size_t at = field.find(decimal); at != std::string::npos)
                        field.replace(at, decimal.size(), ".");
                }
            }
            const bool isFirst = i <= 5;
            // Run number, m, k and x0: the second row of inputs is run 2 with m = 2, k = 3 and x0
            // = -4.
            const std::vector<std::string> inputs = isFirst ? std::vector<std::string>{"1", "1", "1", "15"}
                                                            : std::vector<std::string>{"2", "2", "3", "-4"};
            EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 4), inputs);
            const auto& sim = isFirst ? first[i - 1] : second[i - 6];
            // Step, t and x are compared as text, so the number of digits has to agree as well as
            // the value.
            EXPECT_EQ(std::vector<std::string>(fields.begin() + 4, fields.end()), sim);
        }
    }

    // Deleted with its contents when the fixture is destroyed.
    QTemporaryDir folder_;
    // Starts with an empty path, so a save without a call of Choose acts like a cancelled dialog.
    DataMenu::FileChoice chosen_;
    std::vector<DataMenu::FileKind> kinds_;
    std::vector<std::string> errors_;
    int printerDialogs_ = 0;
    std::string separator_;
};

// The same two runs leave the menu in several forms. The clipboard is separated by tabs; the
// locale's CSV takes a semicolon where the comma is already the decimal sign; the plain CSV keeps
// comma and point whatever the locale is.
TEST_F(DataMenuTest, CopiedAndSavedDataAreVlnoskaSimsValuesInTheLocalesForms)
{
    SetDecimalSeparator(","); // a locale with a decimal comma
    RunTwo();

    Menu().CopyDataAction()->trigger();
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    ExpectSimsRows(copied, "\t", ",");
    // The tabs and the line break pin whole cells: t and x of the first run's first step.
    EXPECT_NE(copied.find("\t0,05\t14,9625\n"), std::string::npos);

    Choose(Path("locale.csv"));
    Menu().SaveDataAction()->trigger();
    ExpectSimsRows(ReadAll(Path("locale.csv")), ";", ",");

    Choose(Path("plain.csv"), true);
    Menu().SaveDataAction()->trigger();
    ExpectSimsRows(ReadAll(Path("plain.csv")), ",", ".");
    // Copying asks for no file, so only the two saves are listed.
    EXPECT_EQ(kinds_, (std::vector<DataMenu::FileKind>{DataMenu::FileKind::Data, DataMenu::FileKind::Data}));

    // Where the locale writes a decimal point, the clipboard and both CSV forms use it.
    SetDecimalSeparator(".");
    // No run is repeated here, so the separator must be applied when the data is copied or saved,
    // not when the points are recorded.
    Menu().CopyDataAction()->trigger();
    ExpectSimsRows(QGuiApplication::clipboard()->text().toStdString(), "\t", ".");
    Choose(Path("point.csv"));
    Menu().SaveDataAction()->trigger();
    // With a decimal point the locale's CSV takes the comma as its field separator and equals the
    // plain form byte for byte.
    EXPECT_EQ(ReadAll(Path("point.csv")), ReadAll(Path("plain.csv")));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DataMenuTest, TheRunningTraceCopiesWhatItHasSoFar)
{
    std::string copied;
    // The callback runs within each step, so the copy is made while the run is still going.
    RunSteps(3, [&](int step) {
        if (step == 2)
            Menu().CopyDataAction()->trigger();
        if (step == 2)
            copied = QGuiApplication::clipboard()->text().toStdString();
    });
    // Inside step 2's pass: the points of steps 1 and 2.
    EXPECT_EQ(copied, "run\tm\tk\tx0\tstep\tt\tx\n1\t1\t1\t15\t1\t0.05\t14.9625\n1\t1\t1\t15\t2\t0.1\t14.88759375\n");
}

// The data entries follow whether any point exists, through a run, a Clear and a failed Start. The
// entries for the picture and for printing are enabled even with an empty chart.
TEST_F(DataMenuTest, DataEntriesAreGreyedOutWithoutAPoint)
{
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    EXPECT_FALSE(Menu().SaveDataAction()->isEnabled());
    EXPECT_TRUE(Menu().CopyChartPictureAction()->isEnabled());
    EXPECT_TRUE(Menu().PrintAction()->isEnabled());

    RunSteps(1);
    EXPECT_TRUE(Menu().CopyDataAction()->isEnabled());
    EXPECT_TRUE(Menu().SaveDataAction()->isEnabled());

    Click(Form().Button3); // Clear
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    EXPECT_FALSE(Menu().SaveDataAction()->isEnabled());

    // A Start whose input fails leaves an empty trace: still nothing to copy.
    Type(Form().Edit1, QStringLiteral("x"));
    Click(Form().Button1);
    ASSERT_EQ(errors_.size(), 1u);
    // The failed Start did open run 0, so the entries must depend on points and not on whether a
    // run exists.
    EXPECT_EQ(Form().GetChartView().RunIndex(), 0);
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    // The shortcut of a disabled action does not fire, so this marker has to survive the key
    // press.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(Form().Edit2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(DataMenuTest, AFailedSaveShowsTheFileAndTheReasonAndLeavesNoFile)
{
    RunSteps(2);
    struct Case {
        QString path;
        const char* reason;
    };
    // A missing parent folder makes the save fail for every user, root included.
    std::vector<Case> cases{{Path("gone/data.csv"), "No such file or directory"}};
    QDir(folder_.path()).mkdir(QStringLiteral("locked"));
    // Without write permission the folder can still be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() != 0) // permissions do not bind root
        cases.push_back({Path("locked/data.csv"), "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Data and picture each go through every case, so both kinds of save are held to the same
        // message and the same clean-up.
        for (QAction* action : {Menu().SaveDataAction(), Menu().SaveChartPictureAction()}) {
            errors_.clear();
            Choose(c.path);
            action->trigger();
            // Exactly one report for each failed save; errors_ was emptied just before, so an
            // earlier case cannot fill in for a missing one.
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(c.path.toStdString()), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find(c.reason), std::string::npos) << errors_[0];
            EXPECT_FALSE(QFile::exists(c.path));
        }
    }
    // Nothing else was left behind either: no temporary file.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    // Gives the owner write permission back before the fixture deletes the folder.
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A small file system of its own, filled up: every write into it fails
// with ENOSPC, as on a full disk. Mounting needs root.
class FullFileSystem {
public:
    // Leaves `mounted_` false when the user is not root or the mount fails, which the test turns
    // into a skip. The flag is set before the filler is opened, so that the destructor unmounts
    // even if that open fails.
    explicit FullFileSystem(const QString& folder) : folder_(folder.toStdString())
    {
        QDir().mkpath(folder);
        if (geteuid() != 0 || ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
            return;
        mounted_ = true;
        QFile filler(folder + QStringLiteral("/filler"));
        // Unbuffered, so that each write reaches the file system and a full one shows in its
        // result at once.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        // write() gives the number of bytes written, or -1 on an error, so the loop ends when
        // nothing more fits. 64k has room for at most sixteen blocks of 4096 bytes.
        while (filler.write(block) > 0) { }
    }
    ~FullFileSystem()
    {
        // MNT_DETACH takes the mount out of the folder tree at once, even if a file in it is still
        // open; a plain unmount would fail as busy.
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool Mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

TEST_F(DataMenuTest, ASaveToAFullDiskNamesTheSystemsReasonAndLeavesNoFile)
{
    // A local of the test, so it is unmounted before the fixture deletes the temporary folder
    // around it.
    const FullFileSystem full(Path("full"));
    if (!full.Mounted())
        GTEST_SKIP() << "a full disk is made by mounting a small tmpfs, which needs root";
    RunSteps(2);
    // Asked from the system instead of written out, so the check holds in other languages too.
    const std::string reason = std::strerror(ENOSPC); // "No space left on device" in English
    for (QAction* action : {Menu().SaveDataAction(), Menu().SaveChartPictureAction()}) {
        SCOPED_TRACE(action->text().toStdString());
        errors_.clear();
        Choose(Path("full/saved"));
        action->trigger();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(Path("full/saved").toStdString()), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(reason), std::string::npos) << errors_[0];
        // Only the filler is left: neither a cut-off file under the chosen name nor a temporary
        // one beside it.
        EXPECT_EQ(QDir(Path("full")).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"filler"});
    }
}

TEST_F(DataMenuTest, ASavedFileIsReplacedWholeAndACancelledDialogWritesNothing)
{
    RunSteps(2);
    QFile old(Path("data.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the new data: writing over the old bytes without cutting the file would
    // leave a tail of "z" for the comparison to find.
    old.write(std::string(100000, 'z').c_str());
    old.close();
    Choose(Path("data.csv"), true);
    Menu().SaveDataAction()->trigger();
    EXPECT_EQ(ReadAll(Path("data.csv")), "run,m,k,x0,step,t,x\n1,1,1,15,1,0.05,14.9625\n1,1,1,15,2,0.1,14.88759375\n");

    // Cancelled once for data and once for a picture. The folder still holds only data.csv, and no
    // error is reported, since cancelling is not a failure.
    Choose(QString());
    Menu().SaveDataAction()->trigger();
    Menu().SaveChartPictureAction()->trigger();
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.csv")});
    EXPECT_TRUE(errors_.empty());
}

using test::FixedMeasure;

// from_chars ignores the locale, so the simulator's decimal point is read the same everywhere. The
// end is checked as well as the error: "14.9x" would otherwise pass as 14.9.
double ReadDouble(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// Where a picture has exactly the colour (0xRRGGBB).
std::set<std::pair<int, int>> PixelsOf(const QImage& picture, QRgb colour)
{
    std::set<std::pair<int, int>> at;
    // pixel() gives 0xAARRGGBB; the mask drops the alpha byte, so that 0xFFFF0000 matches the
    // colour 0xFF0000.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFFu) == colour)
                at.insert({x, y});
    return at;
}

// Goes pixel by pixel, so the two classes need not lay out their rows in memory alike. RGB32 has
// no transparency, which makes the result comparable with pictures converted to that format.
QImage ImageOf(const PixelBuffer& pixels)
{
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            image.setPixel(x, y, pixels.Pixel(x, y));
    return image;
}

// The pictures saved and copied are the ones the cores draw for the run, from
// vlnoska-sim's numbers: the red trace pixel for pixel (drawn segment by
// segment, the way that defines the chart's indexed drawing) and the spring's
// whole frame for the last x. A blank or stale picture fails.
TEST_F(DataMenuTest, SavedAndCopiedPicturesShowTheRun)
{
    constexpr int Steps = 30;
    RunSteps(Steps);
    // Nothing was typed into the form, so the run has its initial inputs: 1, 1 and 15.
    const std::vector<std::vector<std::string>> rows = SimRows("1", "1", "15", Steps);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Steps));

    Choose(Path("chart.png"));
    Menu().SaveChartPictureAction()->trigger();
    const QImage chart(Path("chart.png"));
    // The sizes have to agree before pixel positions can be compared.
    ASSERT_EQ(chart.size(), Form().Chart1->size());

    // The chart of a first run: both axes manual, 0..50 s and -16..16 m.
    ChartModel reference;
    reference.BottomAxis().SetAutomatic(false);
    reference.LeftAxis().SetAutomatic(false);
    reference.LeftAxis().SetMaximum(16);
    reference.LeftAxis().SetMinimum(-16);
    reference.BottomAxis().SetMaximum(50);
    FastLineSeries& trace = reference.AddSeries(clRed);
    // Column 1 is t and column 2 is x.
    for (const std::vector<std::string>& row : rows)
        trace.AddXY(ReadDouble(row[1]), ReadDouble(row[2]));
    reference.ApplyAxisRanges();
    PixelBuffer pixels(chart.width(), chart.height());
    ChartPicture picture;
    const FixedMeasure measure;
    picture.Begin(pixels.View(), reference, chart.width(), chart.height(), 1.0, measure);
    picture.DrawTraces(pixels.View(), reference, ChartPicture::TraceDrawing::Overdraw);
    // Only pure red is compared, so text, axes and background have no part in this check.
    const std::set<std::pair<int, int>> red = PixelsOf(ImageOf(pixels), 0xFF0000);
    ASSERT_GT(red.size(), static_cast<std::size_t>(Steps)); // a blank chart has none
    EXPECT_EQ(PixelsOf(chart, 0xFF0000), red);

    Menu().CopyChartPictureAction()->trigger();
    // Two images of different formats are never equal to QImage, and the clipboard and the PNG
    // file need not come back in the same one, so both are converted first.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              chart.convertToFormat(QImage::Format_RGB32));

    Choose(Path("spring.png"));
    Menu().SaveSpringPictureAction()->trigger();
    const QImage spring(Path("spring.png"));
    // The reference frame below has this fixed size.
    ASSERT_EQ(spring.size(), QSize(129, 673));
    PixelBuffer frame(129, 673);
    ImageCanvas canvas(frame.View());
    // The x of the last row, the position at which the run stopped.
    DrawFrame(canvas, ReadDouble(rows.back()[2]));
    const QImage expected = ImageOf(frame);
    ASSERT_FALSE(PixelsOf(expected, 0x000000).empty()); // the figure is drawn, not only the wipe
    EXPECT_EQ(spring.convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_TRUE(errors_.empty());
}

// The objects of a PDF file that are pages, and the first page's box.
struct PdfPages {
    int count = 0;
    double width = 0; // points
    double height = 0;
};

// Searches the raw bytes instead of parsing the PDF, so it sees only objects that are stored as
// plain text.
PdfPages ReadPdfPages(const std::string& pdf)
{
    PdfPages pages;
    // Latin-1 turns each byte into one character, so the binary streams in the file cannot upset
    // the conversion.
    const QString text = QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()));
    // The lookahead leaves out "/Type /Pages", the node that groups the pages and is not a page
    // itself.
    pages.count = static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    const QRegularExpressionMatch box
        = QRegularExpression(
              QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"))
              .match(text);
    // The box holds left, bottom, right and top: [0 0 842 595] gives 842 by 595, a landscape page.
    // Without a match both sizes stay 0, and the landscape check fails.
    if (box.hasMatch()) {
        pages.width = box.captured(3).toDouble() - box.captured(1).toDouble();
        pages.height = box.captured(4).toDouble() - box.captured(2).toDouble();
    }
    return pages;
}

TEST_F(DataMenuTest, PrintingToAPdfFileMakesOneLandscapePage)
{
    RunSteps(40);
    Menu().PrintAction()->trigger();
    EXPECT_EQ(printerDialogs_, 1);
    const std::string pdf = ReadAll(Path("chart.pdf"));
    // Also catches the marker that ReadAll returns for a file it cannot open; the message shows
    // its first 40 characters.
    ASSERT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 40);
    const PdfPages pages = ReadPdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_GT(pages.width, pages.height);
    EXPECT_TRUE(errors_.empty());

    // A printer that cannot write its file: the error names it.
    Menu().SetPrinterChooser([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("gone/chart.pdf"));
        return true;
    });
    Menu().PrintAction()->trigger();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(Path("gone/chart.pdf").toStdString()), std::string::npos) << errors_[0];
}

// The output of a poppler tool (pdftotext, pdftoppm) run on a file; fails the
// test when the tool is missing or fails.
std::string Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished is false both for a tool that could not be started and for one still running
    // after 60 seconds. A crash shows in the exit status, and an error the tool itself reports
    // shows in its exit code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " (poppler-utils) failed: " << process.errorString().toStdString()
                      << process.readAllStandardError().toStdString();
        // ADD_FAILURE does not leave the function, so the caller goes on with an empty text.
        return {};
    }
    return process.readAllStandardOutput().toStdString();
}

// The text of the PDF's pages first..last, as pdftotext reads it.
std::string PdfText(const QString& pdf, int first, int last)
{
    // The final "-" makes pdftotext write to standard output, where Poppler() collects the text.
    return Poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"), QString::number(last), pdf,
                    QStringLiteral("-")});
}

TEST_F(DataMenuTest, ThePrintedPageShowsTheLegendAndTheChartsTextAsTextOnWhitePaper)
{
    SetDecimalSeparator(","); // a locale with a decimal comma
    Run(QStringLiteral("0,5"), QStringLiteral("2"), QStringLiteral("-7,25"), 30);
    Run(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("15"), 40);
    Menu().PrintAction()->trigger();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const QString pdfPath = Path("chart.pdf");
    const std::string pdf = ReadAll(pdfPath);
    EXPECT_EQ(ReadPdfPages(pdf).count, 1);
    // The raster of the traces is kept lossless: no JPEG in the file.
    EXPECT_NE(pdf.find("/Image"), std::string::npos);
    EXPECT_EQ(pdf.find("/DCTDecode"), std::string::npos);

    const std::string text = PdfText(pdfPath, 1, 1);
    // The chart's titles and tick labels.
    for (const char* expected : {"Graf", "t [s]", "x [m]", "-10", "10", "40"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // The legend: header, inputs, steps and the last point, with the
    // locale's separator; the last x is vlnoska-sim's.
    std::string lastX = SimRows("0.5", "2", "-7.25", 30).back().at(2);
    // The simulator takes and writes points while the page has commas, so the expected number is
    // converted and the page's text stays as printed.
    std::replace(lastX.begin(), lastX.end(), '.', ',');
    // "1,5" is the time of the first run's last point: 30 steps of 0.05 s.
    for (const std::string& expected : {std::string("m [kg]"), std::string("last x [m]"), std::string("0,5"),
                                        std::string("-7,25"), std::string("1,5"), lastX, std::string("15")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // The first run's m written with a point: finding it would mean that a number went past the
    // locale's separator.
    EXPECT_EQ(text.find("0.5"), std::string::npos) << text;

    // White paper: the corner and the chart's own background, which is grey on screen.
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdfPath, Path("page")});
    // pdftoppm adds the page number and the extension to the name it is given, so "page" becomes
    // "page-1.png".
    const QImage page(Path("page-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::white));
    const QColor grey(RedOf(ChartWidget::BackgroundColor), GreenOf(ChartWidget::BackgroundColor),
                      BlueOf(ChartWidget::BackgroundColor));
    // The renderer may scale the chart's white to 254.
    auto white = [](const QColor& c) { return c.red() >= 250 && c.green() >= 250 && c.blue() >= 250; };
    long long greyPixels = 0;
    long long whitePixels = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // A comparison adds 1 or 0, so both sums count pixels.
            greyPixels += page.pixelColor(x, y) == grey;
            whitePixels += white(page.pixelColor(x, y));
        }
    const long long all = static_cast<long long>(page.width()) * page.height();
    // Fewer than one pixel in a thousand may be the screen's grey, and more than seven in ten must
    // be white. On a page of 700 by 500 pixels, 350000 in all, that is at most 349 grey and at
    // least 245001 white. Zero grey would be too strict, since smoothed edges of black on white
    // also give greys.
    EXPECT_LT(greyPixels * 1000, all) << greyPixels << " grey pixels of " << all;
    EXPECT_GT(whitePixels * 10, all * 7) << whitePixels << " white pixels of " << all;
}

TEST_F(DataMenuTest, ALegendTooLongForThePageGoesOnOverTheNextPage)
{
    // Enough runs to make the legend longer than one page.
    for (int run = 0; run < 60; ++run)
        RunSteps(2);
    Menu().PrintAction()->trigger();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const QString pdfPath = Path("chart.pdf");
    EXPECT_EQ(ReadPdfPages(ReadAll(pdfPath)).count, 2);
    const std::string first = PdfText(pdfPath, 1, 1);
    const std::string second = PdfText(pdfPath, 2, 2);
    EXPECT_NE(first.find("Graf"), std::string::npos);
    // The title belongs to the chart, which must not be drawn again on the second page.
    EXPECT_EQ(second.find("Graf"), std::string::npos);
    // The header again over the rest, the last run among them.
    EXPECT_NE(second.find("last x [m]"), std::string::npos) << second;
    // Runs are numbered from 1, so 60 is the last. The runs are alike, and their other values (1,
    // 1, 15, 2 steps, 0.1 and 14.88759375) do not contain "60", so a match comes from the run
    // number.
    EXPECT_NE(second.find("60"), std::string::npos) << second;
}

TEST_F(DataMenuTest, ARightClickOpensTheChartsMenuAndARightDragScrollsInstead)
{
    RunSteps(20);
    ChartWidget* chart = Form().Chart1;
    QMenu* menu = Menu().ChartMenu();
    const QPoint middle = chart->PlotRect().center();

    QTest::mousePress(chart, Qt::RightButton, {}, middle);
    QTest::mouseMove(chart, middle + QPoint(30, 10));
    QTest::mouseRelease(chart, Qt::RightButton, {}, middle + QPoint(30, 10));
    // Lets events still in the queue run first, so that a menu opened late would be seen as well.
    QCoreApplication::processEvents();
    EXPECT_TRUE(chart->Zoomed()); // scrolled
    EXPECT_FALSE(menu->isVisible());

    // Dragged as far as the platform's drag distance and back to the press
    // point: still a drag.
    QTest::mousePress(chart, Qt::RightButton, {}, middle);
    // Back at the press point the distance is zero again. Comparing only the press and release
    // positions would take this for a click, so the largest distance on the way has to count.
    QTest::mouseMove(chart, middle + QPoint(QGuiApplication::styleHints()->startDragDistance(), 0));
    QTest::mouseMove(chart, middle);
    QTest::mouseRelease(chart, Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());

    // A left click opens nothing.
    QTest::mouseClick(chart, Qt::LeftButton, {}, middle);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());

    // Taken after the drags, so the click is measured against the range they left and not against
    // the full one.
    const ChartViewRange before = chart->VisibleRange();
    QTest::mouseClick(chart, Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(chart->VisibleRange(), before); // the click did not scroll
    QStringList entries;
    // Text and shortcut are joined by a bar, so an entry without a shortcut ends in the bar.
    // Separators are left out; the order of the entries still counts.
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text() + QLatin1Char('|') + action->shortcut().toString();
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Copy data|Ctrl+Shift+C"), QStringLiteral("Save data as CSV…|Ctrl+S"),
                           QStringLiteral("Copy picture|"), QStringLiteral("Save picture as PNG…|"),
                           QStringLiteral("Print…|Ctrl+P")}));
    // Closed so that the next visibility check starts from a hidden menu.
    menu->close();

    // The title and axis margins open it too.
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(DataMenuTest, TheSpringImageHasItsOwnPictureMenu)
{
    QMenu* menu = Menu().SpringMenu();
    const QPoint at(60, 300);
    // The context menu event is built here and sent straight to the image, with the same point in
    // its own and in global coordinates.
    QContextMenuEvent before(QContextMenuEvent::Mouse, at, Form().Image1->mapToGlobal(at));
    QApplication::sendEvent(Form().Image1, &before);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(Menu().CopySpringPictureAction()->isEnabled()); // no picture before the first run
    menu->close();

    RunSteps(3);
    QContextMenuEvent after(QContextMenuEvent::Mouse, at, Form().Image1->mapToGlobal(at));
    QApplication::sendEvent(Form().Image1, &after);
    ASSERT_TRUE(menu->isVisible());
    QStringList entries;
    // The enabled state is added as 1 or 0, so one comparison covers texts, order and state.
    for (QAction* action : menu->actions())
        entries << action->text() + QLatin1Char('|') + QString::number(action->isEnabled());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Copy picture|1"), QStringLiteral("Save picture as PNG…|1")}));
    menu->close();
    Menu().CopySpringPictureAction()->trigger();
    // The expected picture is grabbed from the widget itself, so the copy has to equal what the
    // window shows.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              Form().Image1->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Each shortcut does what its entry does, wherever the focus is, text fields
// included, and leaves the field's text alone.
TEST_F(DataMenuTest, ShortcutsDoWhatTheirEntriesDoAlsoInTextFields)
{
    RunTwo();
    // What the entries produce is kept first and then serves as the measure for the shortcuts.
    Menu().CopyDataAction()->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    Choose(Path("entry.csv"));
    Menu().SaveDataAction()->trigger();
    const std::string saved = ReadAll(Path("entry.csv"));

    Form().Output->setPlainText(QStringLiteral("notes"));
    for (QWidget* field : std::initializer_list<QWidget*>{Form().Edit1, Form().Edit4, Form().Output}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        // Overwrites the earlier copy; a shortcut that did nothing would otherwise still find the
        // right text.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);

        // Removed for the same reason: without a new save, ReadAll returns its marker and the
        // comparison fails.
        QFile::remove(Path("key.csv"));
        Choose(Path("key.csv"));
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadAll(Path("key.csv")), saved);

        QFile::remove(Path("chart.pdf"));
        // The counter grows with each field, so only the difference tells whether this key press
        // opened the dialog.
        const int dialogs = printerDialogs_;
        QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printerDialogs_, dialogs + 1);
        EXPECT_EQ(ReadPdfPages(ReadAll(Path("chart.pdf"))).count, 1);
    }
    // The values RunTwo typed last. A shortcut that also reached the field as input would have
    // changed them.
    EXPECT_EQ(Form().Edit1->text(), QStringLiteral("2"));
    EXPECT_EQ(Form().Edit4->text(), QStringLiteral("-4"));
    EXPECT_EQ(Form().Output->toPlainText(), QStringLiteral("notes"));
    EXPECT_TRUE(errors_.empty());
}

} // namespace
} // namespace vlnoska::test
