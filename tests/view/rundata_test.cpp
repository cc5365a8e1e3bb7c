/*
 * Checks how the chart's runs become rows of text for the clipboard and CSV files, and how rows
 * are thinned to fit a spreadsheet. A RunTrace only points at its run's t and x, so the Points
 * must outlive the traces. RunDataText gives the text whole, WriteRunData in pieces and
 * RunDataWriter a few rows a call, and the tests hold the three to the same text. SpreadsheetLimit
 * picks the step interval, which RunDataWriter then takes as its third argument.
 */
#include "tests/support/scopedlanguage.h"
#include "tests/support/tracepoints.h"
#include "view/rundata.h"
#include "view/rundatawriter.h"
#include "view/spreadsheetlimit.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vlnoska {
namespace {

using Points = test::TracePoints;

TEST(RunData, LayoutsFollowTheLocalesDecimalSeparator)
{
    EXPECT_EQ(ClipboardLayout(","), (DataLayout{"\t", ","}));
    EXPECT_EQ(ClipboardLayout("."), (DataLayout{"\t", "."}));
    // With a decimal comma the fields are split by semicolons, as 0,05 would otherwise read as two
    // fields. The clipboard's tab clashes with neither separator.
    EXPECT_EQ(LocaleCsvLayout(","), (DataLayout{";", ","}));
    EXPECT_EQ(LocaleCsvLayout("."), (DataLayout{",", "."}));
    EXPECT_EQ(LocaleCsvLayout("\xd9\xab"), (DataLayout{",", "."})); // any other separator
    EXPECT_EQ(PlainCsvLayout(), (DataLayout{",", "."}));
}

TEST(RunData, RowsOfEveryTraceWithTheRunsNumberAndInputs)
{
    const Points first{{0.05, 14.9625}, {0.1, 14.88759375}};
    const Points failed{};
    const Points third{{0.05, -1.5e-05}};
    const std::vector<RunTrace> traces{
        {1, RunInputs{1, 1, 15}, &first.t, &first.x},
        {2, std::nullopt, &failed.t, &failed.x}, // its inputs never converted: no rows
        {3, RunInputs{0.5, 2.25, -1e-05}, &third.t, &third.x},
    };
    // Numbers keep their digits (14,88759375 is not cut to six), and the decimal separator is
    // replaced in exponent form too, as in -1,5e-05. Run 3 keeps its number although run 2 gives
    // no row.
    EXPECT_EQ(RunDataText(traces, ClipboardLayout(",")),
              "run\tm\tk\tx0\tstep\tt\tx\n"
              "1\t1\t1\t15\t1\t0,05\t14,9625\n"
              "1\t1\t1\t15\t2\t0,1\t14,88759375\n"
              "3\t0,5\t2,25\t-1e-05\t1\t0,05\t-1,5e-05\n");
    EXPECT_EQ(RunDataText(traces, LocaleCsvLayout(",")),
              "run;m;k;x0;step;t;x\n"
              "1;1;1;15;1;0,05;14,9625\n"
              "1;1;1;15;2;0,1;14,88759375\n"
              "3;0,5;2,25;-1e-05;1;0,05;-1,5e-05\n");
    EXPECT_EQ(RunDataText(traces, PlainCsvLayout()),
              "run,m,k,x0,step,t,x\n"
              "1,1,1,15,1,0.05,14.9625\n"
              "1,1,1,15,2,0.1,14.88759375\n"
              "3,0.5,2.25,-1e-05,1,0.05,-1.5e-05\n");
    EXPECT_TRUE(HasRunData(traces));
    // The slice holds just the run without points: a trace alone is not yet data.
    EXPECT_FALSE(HasRunData(std::vector<RunTrace>(traces.begin() + 1, traces.begin() + 2)));
    EXPECT_FALSE(HasRunData({}));
    // The header is written even when there are no traces.
    EXPECT_EQ(RunDataText({}, PlainCsvLayout()), "run,m,k,x0,step,t,x\n");
}

TEST(RunData, ALongTraceGoesOutInPiecesThatMakeTheWholeText)
{
    Points many{};
    for (int i = 1; i <= 20000; ++i) {
        // Multiples of 0.5 and 0.125 are exact in binary, so the last row ends in plain 10000 and
        // -2500, from 20000 * 0.5 and -20000 * 0.125.
        many.t.PushBack(i * 0.5);
        many.x.Append(-i * 0.125);
    }
    const std::vector<RunTrace> traces{{1, RunInputs{1, 1, 15}, &many.t, &many.x}};
    std::vector<std::string> pieces;
    // Each view is copied into a string of its own, so the checks below do not rely on it after
    // the call.
    WriteRunData(traces, PlainCsvLayout(), [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_EQ(piece.back(), '\n'); // whole lines only
        joined += piece;
    }
    EXPECT_EQ(joined, RunDataText(traces, PlainCsvLayout()));
    // The leading line end makes this match the whole last row, not just its tail.
    EXPECT_TRUE(joined.ends_with("\n1,1,1,15,20000,10000,-2500\n"));
}

// A few rows at a time make the whole text; the points a run appends after
// the writer was made are left out; every n-th step keeps each trace's first
// step and its numbering; the layout's line end ends every line.
TEST(RunDataWriter, SlicesMakeTheWholeTextOfTheChartAsItWasWhenMade)
{
    Points first{};
    Points second{};
    for (int i = 1; i <= 5; ++i) {
        first.t.PushBack(i * 0.5);
        first.x.Append(i);
    }
    second.t.PushBack(0.5);
    second.x.Append(-1);
    const std::vector<RunTrace> traces{{1, RunInputs{1, 1, 15}, &first.t, &first.x},
                                       {2, std::nullopt, &second.t, &second.x}};
    // Taken before the appends below, so it holds five rows of run 1 and one of run 2.
    const std::string whole = RunDataText(traces, PlainCsvLayout());

    RunDataWriter writer(traces, PlainCsvLayout());
    first.t.PushBack(3); // appended by a run after the writer was made
    first.x.Append(6);
    // The header is not counted, and run 2 counts although it has no inputs: 5 + 1.
    EXPECT_EQ(writer.Rows(), 6u);
    std::string sliced;
    const auto sink = [&sliced](std::string_view piece) { sliced += piece; };
    EXPECT_EQ(writer.Write(4, sink), 4u);
    EXPECT_FALSE(writer.Done());
    // This slice crosses from one trace to the next: run 1's fifth row, then run 2's only one.
    EXPECT_EQ(writer.Write(4, sink), 2u);
    EXPECT_TRUE(writer.Done());
    EXPECT_EQ(writer.Write(4, sink), 0u);
    EXPECT_EQ(sliced, whole);

    // Texts for seven points in run 1, the count after the append below. Every 2nd step leaves 1,
    // 3, 5 and 7, every 3rd leaves 1, 4 and 7, and 100 leaves step 1 alone. Run 2 has no inputs,
    // so its m, k and x0 stay empty between the commas.
    const std::vector<std::pair<std::size_t, std::string>> cases{
        {2,
         "run,m,k,x0,step,t,x\r\n1,1,1,15,1,0.5,1\r\n1,1,1,15,3,1.5,3\r\n1,1,1,15,5,2.5,5\r\n"
         "1,1,1,15,7,3.5,7\r\n2,,,,1,0.5,-1\r\n"},
        {3, "run,m,k,x0,step,t,x\r\n1,1,1,15,1,0.5,1\r\n1,1,1,15,4,2,4\r\n1,1,1,15,7,3.5,7\r\n2,,,,1,0.5,-1\r\n"},
        {100, "run,m,k,x0,step,t,x\r\n1,1,1,15,1,0.5,1\r\n2,,,,1,0.5,-1\r\n"},
    };
    // The seventh point must be in place before the thinned writers are made, since a writer keeps
    // to the points there at its making.
    first.t.PushBack(3.5);
    first.x.Append(7);
    DataLayout crlf = PlainCsvLayout();
    crlf.lineEnd = "\r\n";
    for (const auto& [every, text] : cases) {
        RunDataWriter thinned(traces, crlf, every);
        std::string out;
        while (!thinned.Done())
            thinned.Write(1, [&out](std::string_view piece) { out += piece; });
        EXPECT_EQ(out, text) << "every " << every;
        // RowsOf gives the count without a writer and must agree with it: for every 2nd step, 4 +
        // 1 = 5.
        EXPECT_EQ(thinned.Rows(), RunDataWriter::RowsOf(traces, every));
    }
}

TEST(SpreadsheetLimit, EveryNthStepFitsASheetWithItsHeader)
{
    // Counts of points only matter: traces of n points each.
    const auto traces = [](std::vector<std::size_t> counts, std::deque<Points>& store) {
        // This drops the Points of the case before, so traces made from them must not be used
        // after it.
        store.clear();
        std::vector<RunTrace> out;
        for (std::size_t c : counts) {
            store.emplace_back(std::initializer_list<std::pair<double, double>>{});
            for (std::size_t i = 0; i < c; ++i) {
                store.back().t.PushBack(static_cast<double>(i));
                store.back().x.Append(0);
            }
            // The pointers into the store stay good as it grows, because a deque leaves its
            // elements in place when one is added at the end; a vector could move them.
            out.push_back({static_cast<int>(out.size()) + 1, std::nullopt, &store.back().t, &store.back().x});
        }
        return out;
    };
    std::deque<Points> store;
    // Each trace of c points gives c / every rows, rounded up on its own, and the sum must stay
    // within 1,048,575. For two traces of 1,048,575, every 2nd step gives 524,288 twice, one row
    // too many; every 3rd gives 349,525 twice, which fits.
    const struct {
        std::vector<std::size_t> counts;
        std::size_t every;
    } cases[] = {
        {{1'048'575}, 1},            // a sheet's rows below the header
        {{1'048'576}, 2},            // one more
        {{700'000, 400'000}, 2},     // 350,000 + 200,000
        {{3'145'725}, 3},            // 1,048,575 rows exactly
        {{3'145'726}, 4},            // one more point: every 3rd would give 1,048,576
        {{1'048'575, 1'048'575}, 3}, // each rounds its half up: every 2nd gives 1,048,576 rows
    };
    for (const auto& c : cases) {
        const std::vector<RunTrace> t = traces(c.counts, store);
        const std::size_t every = SpreadsheetLimit::EveryNth(t);
        EXPECT_EQ(every, c.every) << c.counts.size() << " traces, the first of " << c.counts[0];
        EXPECT_FALSE(SpreadsheetLimit::TooMany(RunDataWriter::RowsOf(t, every)));
        if (every > 1) {
            // One step less must overflow the sheet, which shows that the interval is the smallest
            // that fits: a smaller one never gives fewer rows.
            EXPECT_TRUE(SpreadsheetLimit::TooMany(RunDataWriter::RowsOf(t, every - 1)));
        }
    }
    // Groups of three digits are parted by U+202F, a narrow no-break space, so a number does not
    // wrap; 999 needs none.
    EXPECT_EQ(SpreadsheetLimit::Grouped(1048576), "1\u202f048\u202f576");
    EXPECT_EQ(SpreadsheetLimit::Grouped(550000), "550\u202f000");
    EXPECT_EQ(SpreadsheetLimit::Grouped(999), "999");
    EXPECT_EQ(SpreadsheetLimit::Grouped(0), "0");
    EXPECT_EQ(SpreadsheetLimit::EveryNthButton(2), "A row every 2 steps");
    {
        // In Czech the button's count takes its plural form, the message's
        // step is an ordinal ("každý 2. krok": every second step).
        const ScopedLanguage czech("cs");
        EXPECT_EQ(SpreadsheetLimit::EveryNthButton(2), "Řádek za každé 2 kroky");
        EXPECT_EQ(SpreadsheetLimit::EveryNthButton(5), "Řádek za každých 5 kroků");
        // The arguments are the rows of the whole data, the interval and the rows left with it;
        // the sheet's own limit in the text is not passed in.
        EXPECT_EQ(SpreadsheetLimit::TooManyForASheet(2'000'000, 2, 1'000'000),
                  "Data mají 2\u202f000\u202f000 řádků, víc, než tabulkový procesor otevře (1\u202f048\u202f576 "
                  "řádků). S řádkem za každý 2. krok každého běhu jich mají 1\u202f000\u202f000.");
    }
}

} // namespace
} // namespace vlnoska
