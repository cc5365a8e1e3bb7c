#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/datamenu.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "tests/app/datamenufixture.h"
#include "view/chartview.h"
#include "view/spreadsheetlimit.h"

// Long copies and saves of the data: in slices between the window's frames,
// with a progress box and Cancel, a Clear meanwhile ending them; rows more
// than a spreadsheet takes offered as a file or as every n-th step; and
// printing where no printer is set up.
namespace vlnoska::test {
namespace {

// Answers the next modal message box by pressing the button with the given
// text, from inside its own event loop; keeps the box's text.
class BoxAnswer : public QObject {
public:
    explicit BoxAnswer(QString button) : button_(std::move(button))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            text_ = box->text();
            icon_ = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons_ << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button_) {
                    timer_.stop();
                    b->click();
                    return;
                }
            timer_.stop();
            box->reject(); // no such button: the test fails on what it read
        });
        timer_.start(5);
    }
    const QString& Text() const { return text_; }
    const QStringList& Buttons() const { return buttons_; }
    QMessageBox::Icon Icon() const { return icon_; }

private:
    QString button_;
    QTimer timer_;
    QString text_;
    QStringList buttons_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
};

class LongWork : public DataMenuTest {
protected:
    // A finished trace of `points` points through the window's own chart
    // operations, as a long run leaves it (its inputs unknown to the rows).
    void Fill(int points)
    {
        Form().OpenTrace();
        for (int i = 1; i <= points; ++i)
            Form().AppendPoint(0.05 * i, 12.0 * (i % 7));
        Form().Chart1->update();
        Menu().PointAdded();
        QApplication::processEvents();
    }
    // Lets the event loop run until the work is done (or `ms` have passed).
    bool WaitDone(int ms = 60000)
    {
        return QTest::qWaitFor([this] { return !Menu().Busy(); }, ms);
    }

    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
    QStringList FilesLeft() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

TEST_F(LongWork, ASaveGoesOnBetweenFramesShowsItsProgressAndCancelLeavesTheOldFile)
{
    Fill(1'000'000);
    QFile old(Path("data.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // A clock that runs 10 ms a look: a slice writes two looks' rows, and
    // the progress box is due after 50 looks, however fast the machine.
    double now = 0;
    Menu().SetClock([&now] { return now += 10; });
    Choose(Path("data.csv"), true);
    Menu().SaveDataAction()->trigger();
    ASSERT_TRUE(Menu().Busy()) << "a million rows are not written in one slice";
    EXPECT_FALSE(Menu().SaveDataAction()->isEnabled()) << "one copy or save at a time";
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Menu().Progress() != nullptr || !Menu().Busy(); }, 60000));
    ASSERT_NE(Menu().Progress(), nullptr);
    QProgressDialog* progress = Menu().Progress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(progress->isModal()) << "Stop must answer meanwhile";
    EXPECT_EQ(progress->labelText(), QStringLiteral("Saving the data…"));
    EXPECT_LT(progress->value(), 1000);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    EXPECT_FALSE(Menu().Busy());
    EXPECT_EQ(ReadAll(Path("data.csv")), "old");
    EXPECT_EQ(FilesLeft(), QStringList{QStringLiteral("data.csv")}) << "no temporary file stays";
    EXPECT_TRUE(Menu().SaveDataAction()->isEnabled());

    // Saved to the end: every row, and the file put in place.
    Menu().SetClock({});
    Menu().SaveDataAction()->trigger();
    ASSERT_TRUE(WaitDone());
    const std::string saved = ReadAll(Path("data.csv"));
    EXPECT_EQ(Lines(saved), 1 + 1'000'000);
    EXPECT_TRUE(saved.ends_with(",1000000,50000,12" + std::string(FileLineEnd()))) << saved.substr(saved.size() - 40);
    EXPECT_EQ(FilesLeft(), QStringList{QStringLiteral("data.csv")});
    EXPECT_TRUE(errors_.empty());
}

// A run goes on while the rows are written, Stop ends it where a click asks,
// and the file holds the chart as it was when the save began.
TEST_F(LongWork, ARunGoesOnAndStopsMeanwhileAndTheSaveKeepsTheChartOfItsStart)
{
    Fill(600'000);
    Choose(Path("data.csv"), true);
    Menu().SaveDataAction()->trigger();
    ASSERT_TRUE(Menu().Busy());
    bool busyDuringTheRun = false;
    RunSteps(300, [&](int) { busyDuringTheRun = busyDuringTheRun || Menu().Busy(); });
    EXPECT_TRUE(busyDuringTheRun);
    EXPECT_EQ(Form().GetChartView().Trace(1).Count(), 300u) << "Stop ended the run at the step it was clicked in";
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Lines(ReadAll(Path("data.csv"))), 1 + 600'000) << "the second run started after the save";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LongWork, AClearEndsTheWorkWithAnErrorAndLeavesNoFile)
{
    Fill(600'000);
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "copy");
        errors_.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Choose(Path("cleared.csv"), true);
        (save ? Menu().SaveDataAction() : Menu().CopyDataAction())->trigger();
        ASSERT_TRUE(Menu().Busy());
        Click(Form().Button3);
        EXPECT_FALSE(Menu().Busy());
        QApplication::processEvents(); // the error is reported once Clear's handler is done
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0],
                  save ? "Cannot save the data: the chart was cleared meanwhile"
                       : "Cannot copy the data to the clipboard: the chart was cleared meanwhile");
        EXPECT_EQ(FilesLeft(), QStringList());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        Fill(600'000);
    }
}

TEST_F(LongWork, ACopyOfMoreRowsThanASpreadsheetTakesIsOfferedAsAFile)
{
    Fill(static_cast<int>(SpreadsheetLimit::DataRows));
    Menu().CopyDataAction()->trigger();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Lines(QGuiApplication::clipboard()->text().toStdString()), 1'048'576) << "a sheet's worth fits";

    Fill(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    {
        BoxAnswer answer(QStringLiteral("Cancel"));
        Menu().CopyDataAction()->trigger();
        EXPECT_EQ(answer.Text(),
                  QString::fromUtf8("The data has 1\u202f048\u202f576 rows, more than a spreadsheet takes "
                                    "from the clipboard (1\u202f048\u202f576 rows). Save it as a CSV "
                                    "file instead?"));
        EXPECT_EQ(answer.Buttons(), (QStringList{QStringLiteral("Save data as CSV…"), QStringLiteral("Cancel")}));
    }
    EXPECT_FALSE(Menu().Busy());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(kinds_.empty());
    {
        BoxAnswer answer(QStringLiteral("Save data as CSV…"));
        Menu().CopyDataAction()->trigger(); // the file chooser then cancels
    }
    EXPECT_EQ(kinds_, std::vector<DataMenu::FileKind>{DataMenu::FileKind::Data});
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LongWork, TheSpreadsheetsCsvOfMoreRowsOffersEveryNthStep)
{
    Fill(700'000);
    Fill(400'000);
    // The spreadsheet's CSV (a decimal comma's locale): told before it writes.
    SetDecimalSeparator(",");
    Choose(Path("sheet.csv"), false);
    {
        BoxAnswer answer(QStringLiteral("A row every 2 steps"));
        Menu().SaveDataAction()->trigger();
        EXPECT_EQ(answer.Text(),
                  QString::fromUtf8("The data has 1\u202f100\u202f000 rows, more than a spreadsheet opens "
                                    "(1\u202f048\u202f576 rows). With a row every 2 steps of each run "
                                    "it has 550\u202f000 rows."));
        EXPECT_EQ(
            answer.Buttons(),
            (QStringList{QStringLiteral("A row every 2 steps"), QStringLiteral("All rows"), QStringLiteral("Cancel")}));
    }
    ASSERT_TRUE(WaitDone());
    const std::vector<std::string> lines = Split(ReadAll(Path("sheet.csv")), std::string(FileLineEnd()));
    ASSERT_EQ(lines.size(), 1u + 550'000u + 1u);
    EXPECT_EQ(lines[1], "1;;;;1;0,05;12");
    EXPECT_EQ(lines[2], "1;;;;3;0,15000000000000002;36"); // 0.05 * 3 in doubles
    EXPECT_EQ(lines[350'000], "1;;;;699999;34999,950000000004;72");
    EXPECT_EQ(lines[350'001], "2;;;;1;0,05;12");

    // All rows, or none (Cancel writes nothing); the plain CSV for a script
    // asks nothing where the locale's differs from it.
    {
        BoxAnswer answer(QStringLiteral("All rows"));
        Menu().SaveDataAction()->trigger();
    }
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Lines(ReadAll(Path("sheet.csv"))), 1 + 1'100'000);
    Choose(Path("none.csv"), false);
    {
        BoxAnswer answer(QStringLiteral("Cancel"));
        Menu().SaveDataAction()->trigger();
    }
    EXPECT_FALSE(Menu().Busy());
    EXPECT_FALSE(QFile::exists(Path("none.csv")));
    Choose(Path("plain.csv"), true);
    Menu().SaveDataAction()->trigger(); // no box: a box here would stay open and fail the test's time limit
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Lines(ReadAll(Path("plain.csv"))), 1 + 1'100'000);
    EXPECT_TRUE(errors_.empty());
}

// The window's CSV ends its lines as the system's programs do (vlnoska-sim's
// own): CR LF on Windows, LF elsewhere; the clipboard's rows end in LF (Qt
// gives the Windows clipboard CR LF itself).
TEST_F(LongWork, TheSavedCsvEndsItsLinesAsTheSystemsFilesDo)
{
    RunSteps(2);
    Choose(Path("data.csv"), true);
    Menu().SaveDataAction()->trigger();
#ifdef _WIN32
    const std::string end = "\r\n";
#else
    const std::string end = "\n";
#endif
    EXPECT_EQ(ReadAll(Path("data.csv")),
              "run,m,k,x0,step,t,x" + end + "1,1,1,15,1,0.05,14.9625" + end + "1,1,1,15,2,0.1,14.88759375" + end);
    Menu().CopyDataAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\r')), 0);
}

// Where no printer is set up (this machine, the offscreen platform, Wine),
// Print says so in the error box and offers the same printout as a PDF.
TEST_F(LongWork, PrintingWithoutAPrinterOffersThePrintoutAsAPdf)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer set up";
    Menu().SetPrinterChooser({});
    RunSteps(20);
    {
        BoxAnswer answer(QStringLiteral("Cancel"));
        Menu().PrintAction()->trigger();
        EXPECT_EQ(answer.Text(),
                  QStringLiteral("Cannot print: no printer is set up on this computer. Save the "
                                 "printout as a PDF file instead?"));
        EXPECT_EQ(answer.Icon(), QMessageBox::Critical);
    }
    EXPECT_TRUE(kinds_.empty());
    EXPECT_EQ(FilesLeft(), QStringList());

    Choose(Path("printout.pdf"));
    {
        BoxAnswer answer(QStringLiteral("Save as PDF…"));
        Menu().PrintAction()->trigger();
    }
    EXPECT_EQ(kinds_, std::vector<DataMenu::FileKind>{DataMenu::FileKind::Printout});
    const PdfPages pages = ReadPdfPages(ReadAll(Path("printout.pdf")));
    EXPECT_EQ(pages.count, 1);
    EXPECT_GT(pages.width, pages.height) << "landscape, as printed";
    EXPECT_EQ(FilesLeft(), QStringList{QStringLiteral("printout.pdf")});
    EXPECT_TRUE(errors_.empty());
}

} // namespace
} // namespace vlnoska::test
