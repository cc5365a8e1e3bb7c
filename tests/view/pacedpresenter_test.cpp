#include "view/pacedpresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vlnoska {
namespace {

constexpr double Hz60 = 1000.0 / 60; // ms
using Turn = PacedPresenter::Turn;

// A shell on a clock the test sets before each pass: presenting and the turn
// each take their time on it.
class ScriptedShell final : public PacedPresenter::Shell {
public:
    double now = 0;       // ms
    double presentMs = 0; // ms that presenting takes
    double turnMs = 0;    // ms that the turn takes
    int presents = 0;
    std::vector<std::pair<bool, int>> turns; // each turn's (presented, pause in ms)

    double Now() override { return now; }
    void Present() override
    {
        ++presents;
        now += presentMs;
    }
    void Turn(bool presented, int pauseMs) override
    {
        turns.emplace_back(presented, pauseMs);
        now += turnMs;
    }
};

// A run's passes at the times given, with the pauses given: which present,
// and every pass takes its turn, told whether it presented and of its pause.
TEST(PacedPresenter, TheFirstStepSlowStepsAndDueFramesPresent)
{
    struct Pass {
        double at; // ms
        int pauseMs;
        bool presents;
    };
    // Presenting takes 1 ms, the turn 2: a paint from 0 ends at 3, the next
    // is due a frame after its start, from 16.67; the slow step's paint from
    // 12 makes it 28.67; the one from 28.7 ends at 31.7, the next due from
    // 45.37.
    const Pass passes[] = {
        {0, 0, true},     // the run's first step
        {10, 0, false},   // within the frame
        {12, 50, true},   // a slow step
        {16, 0, false},   // fast again, within the frame
        {28.6, 0, false}, // not quite a frame after the slow step's paint began
        {28.7, 0, true},  // a frame after it
        {40, 1, true},    // any pause makes a step slow
        {45, 0, false},
    };
    ScriptedShell shell;
    shell.presentMs = 1;
    shell.turnMs = 2;
    PacedPresenter presenter(Turn::Paints);
    presenter.RunStarted(Hz60);
    EXPECT_TRUE(presenter.Running());
    for (const Pass& p : passes) {
        shell.now = p.at;
        const int before = shell.presents;
        presenter.Paused(p.pauseMs);
        presenter.Pass(shell);
        EXPECT_EQ(shell.presents > before, p.presents) << "pass at " << p.at;
        ASSERT_FALSE(shell.turns.empty());
        EXPECT_EQ(shell.turns.back(), std::make_pair(p.presents, p.pauseMs)) << "pass at " << p.at;
    }
    EXPECT_EQ(shell.turns.size(), std::size(passes));
}

// What the pacer learns of a presenting pass: it began when presenting did
// and ended with the turn; it cost the run all of it for a shell whose turn
// paints, only the presenting for one whose turn waits for the display.
TEST(PacedPresenter, ThePacerLearnsThePaintAsTheTurnCountsIt)
{
    struct Case {
        Turn turn;
        double presentMs, turnMs; // ms
        double nextPaintMs;       // when the next fast step presents
    };
    const Case cases[] = {
        {Turn::Paints, 1, 15, 16 + 2 * 16},   // Painted(0, 16, 16): twice its 16 ms after its end
        {Turn::Paints, 1, 2, Hz60},           // Painted(0, 3, 3): a frame after its start
        {Turn::Waits, 1, 15, 16 + 2 * 1},     // Painted(0, 16, 1): the browser's 15 ms are the browser's
        {Turn::Waits, 1, 4, Hz60},            // Painted(0, 5, 1): a frame after its start
        {Turn::Waits, 12, 4, 16 + 2 * 12},    // Painted(0, 16, 12): a costly presenting spaces the turns out
        {Turn::Waits, 0.5, 100, 100.5 + 1.0}, // a slow step's pause is no paint either
    };
    for (const Case& c : cases) {
        ScriptedShell shell;
        shell.presentMs = c.presentMs;
        shell.turnMs = c.turnMs;
        PacedPresenter presenter(c.turn);
        presenter.RunStarted(Hz60);
        presenter.Pass(shell);
        EXPECT_DOUBLE_EQ(presenter.Pacer().NextPaintMs(), c.nextPaintMs)
            << (c.turn == Turn::Paints ? "paints, " : "waits, ") << c.presentMs << " + " << c.turnMs;
    }
}

// Before a run and after its loop has ended every pass presents, unpaced,
// and the pacer learns nothing; a new run's first step presents again.
TEST(PacedPresenter, OutsideARunEveryPassPresentsUnpaced)
{
    ScriptedShell shell;
    shell.turnMs = 3;
    PacedPresenter presenter(Turn::Paints);
    EXPECT_FALSE(presenter.Running());
    presenter.Pass(shell);
    EXPECT_EQ(shell.presents, 1);

    presenter.RunStarted(Hz60);
    shell.now = 100;
    presenter.Pass(shell); // Painted(100, 103, 3)
    const double next = presenter.Pacer().NextPaintMs();
    shell.now = 104;
    presenter.Pass(shell);
    EXPECT_EQ(shell.presents, 2) << "within the frame";
    presenter.RunEnded();
    EXPECT_FALSE(presenter.Running());
    shell.now = 105;
    presenter.Pass(shell);
    EXPECT_EQ(shell.presents, 3) << "the run's end shows";
    EXPECT_DOUBLE_EQ(presenter.Pacer().NextPaintMs(), next) << "an unpaced pass paces nothing";

    presenter.RunStarted(1000.0 / 144);
    EXPECT_DOUBLE_EQ(presenter.Pacer().FramePeriod(), 1000.0 / 144);
    shell.now = 109;
    presenter.Pass(shell);
    EXPECT_EQ(shell.presents, 4) << "a new run's first step";
}

// A shell whose clock costs much more than a step looks at it every
// quarter of a millisecond or so, whatever the steps' pace, and a frame is
// still due no later than that after its time; slow steps look every time.
TEST(PacedPresenter, ACostlyClockIsReadEveryFewPasses)
{
    // A clock the passes advance (each a step of stepMs), counting its looks.
    class SteppedShell final : public PacedPresenter::Shell {
    public:
        double now = 0; // ms
        int looks = 0;
        std::vector<double> presents; // when each presenting began, ms
        double Now() override
        {
            ++looks;
            return now;
        }
        void Present() override { presents.push_back(now); }
        void Turn(bool, int) override { }
    };
    for (const double stepMs : {0.0005, 0.004, 0.3}) {
        SteppedShell shell;
        PacedPresenter presenter(Turn::Waits, Hz60, 0.25);
        presenter.RunStarted(Hz60);
        const int passes = static_cast<int>(1000 / stepMs); // a second of steps
        for (int i = 0; i < passes; ++i, shell.now += stepMs)
            presenter.Pass(shell);
        // About one look per quarter millisecond (at most one per pass), and
        // no more than a second's worth of passes per look as the stride grows.
        const double expected = std::min<double>(passes, 1000 / 0.25);
        EXPECT_LT(shell.looks, 1.5 * expected + 64) << stepMs;
        EXPECT_GT(shell.looks, 0.4 * expected) << stepMs;
        // A frame a display frame after the one before, at most a look late.
        ASSERT_GT(shell.presents.size(), 50u) << stepMs;
        for (std::size_t i = 1; i < shell.presents.size(); ++i) {
            const double gap = shell.presents[i] - shell.presents[i - 1];
            EXPECT_GE(gap, Hz60 - 1e-9) << stepMs << ", frame " << i;
            EXPECT_LE(gap, Hz60 + 0.5 + stepMs) << stepMs << ", frame " << i;
        }
    }
    // A slow step looks and presents at its pass whatever the stride.
    SteppedShell shell;
    PacedPresenter presenter(Turn::Waits, Hz60, 0.25);
    presenter.RunStarted(Hz60);
    for (int i = 0; i < 20000; ++i, shell.now += 0.0005)
        presenter.Pass(shell);
    const std::size_t before = shell.presents.size();
    presenter.Paused(50);
    presenter.Pass(shell);
    EXPECT_EQ(shell.presents.size(), before + 1);
}

TEST(ClockStride, FollowsThePassesPerLookAndDoublesOnACoarseClock)
{
    ClockStride stride(0.25);
    // The first pass after a reset looks; so does the next, until two readings are known.
    EXPECT_TRUE(stride.Due());
    stride.Looked(10);
    EXPECT_EQ(stride.Stride(), 1);
    EXPECT_TRUE(stride.Due());
    stride.Looked(10.001); // one pass in a microsecond: 250 a look, but at most twice the stride
    EXPECT_EQ(stride.Stride(), 2);
    for (int i = 0; i < 6; ++i) { // growing by doubling
        while (!stride.Due()) { }
        stride.Looked(10.001); // a coarse clock that did not move
    }
    EXPECT_EQ(stride.Stride(), 128);
    int passes = 0;
    do
        ++passes;
    while (!stride.Due());
    EXPECT_EQ(passes, 128);
    stride.Looked(10.201); // 128 passes in 0.2 ms: 160 for 0.25 ms
    EXPECT_EQ(stride.Stride(), 160);
    while (!stride.Due()) { }
    stride.Looked(12.201); // 160 passes in 2 ms: 20
    EXPECT_EQ(stride.Stride(), 20);
    // A turn in between is no pass's time: counted from where it ended.
    stride.Restart(50);
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(stride.Due());
    EXPECT_TRUE(stride.Due());
    stride.Looked(50.25);
    EXPECT_EQ(stride.Stride(), 20);
    // A clock that runs back, or is no number: a look at every pass.
    while (!stride.Due()) { }
    stride.Looked(40);
    EXPECT_EQ(stride.Stride(), 1);
    // No interval: every pass looks.
    ClockStride every(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(every.Due());
        every.Looked(i * 0.0001);
    }
    EXPECT_EQ(every.Stride(), 1);
}

} // namespace
} // namespace vlnoska
