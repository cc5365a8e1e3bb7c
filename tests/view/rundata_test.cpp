/*
 * Checks how the points of several runs become delimited text: first the choice of field and
 * decimal separators, then the rows built with them, then the same text handed out piecewise to a
 * callback. The traces hold only pointers to their points, so each test keeps the point lists
 * alive beside them.
 */
#include "tests/support/tracepoints.h"
#include "view/rundata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vlnoska {
namespace {

using Points = test::TracePoints;

TEST(RunData, LayoutsFollowTheLocalesDecimalSeparator)
{
    EXPECT_EQ(ClipboardLayout(","), (DataLayout{"\t", ","}));
    EXPECT_EQ(ClipboardLayout("."), (DataLayout{"\t", "."}));
    // A decimal comma would split a number into two fields in a comma-separated file, so the
    // fields are then parted by a semicolon.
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
    // The run and its inputs repeat on each row, and the step counts from 1 within its run. Run 2
    // has no points, so the numbers go from 1 to 3.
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
    // This range holds run 2 alone: a list with a trace but no points has no data either.
    EXPECT_FALSE(HasRunData(std::vector<RunTrace>(traces.begin() + 1, traces.begin() + 2)));
    EXPECT_FALSE(HasRunData({}));
    EXPECT_EQ(RunDataText({}, PlainCsvLayout()), "run,m,k,x0,step,t,x\n");
}

TEST(RunData, ALongTraceGoesOutInPiecesThatMakeTheWholeText)
{
    // Halves and eighths are exact in binary, so the last row reads 20000 * 0.5 = 10000 and -20000
    // * 0.125 = -2500 without rounding digits.
    Points many{};
    for (int i = 1; i <= 20000; ++i) {
        many.t.PushBack(i * 0.5);
        many.x.Append(-i * 0.125);
    }
    const std::vector<RunTrace> traces{{1, RunInputs{1, 1, 15}, &many.t, &many.x}};
    std::vector<std::string> pieces;
    WriteRunData(traces, PlainCsvLayout(), [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_EQ(piece.back(), '\n'); // whole lines only
        joined += piece;
    }
    EXPECT_EQ(joined, RunDataText(traces, PlainCsvLayout()));
    EXPECT_TRUE(joined.ends_with("\n1,1,1,15,20000,10000,-2500\n"));
}

} // namespace
} // namespace vlnoska
