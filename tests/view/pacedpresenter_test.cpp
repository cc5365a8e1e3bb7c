#include "view/pacedpresenter.h"

#include <gtest/gtest.h>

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
    // is due from 3 + 16.67; the slow step's paint from 12 ends at 15, the
    // next due from 31.67; the one from 31.7 ends at 34.7, the next due from
    // 51.37.
    const Pass passes[] = {
        {0, 0, true},     // the run's first step
        {10, 0, false},   // within the frame
        {12, 50, true},   // a slow step
        {16, 0, false},   // fast again, within the frame
        {31.6, 0, false}, // not quite a frame after the slow step's paint
        {31.7, 0, true},  // a frame after it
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

// What the pacer learns of a presenting pass: the whole pass for a shell
// whose turn paints, only the presenting (ending with the turn) for one
// whose turn waits for the display.
TEST(PacedPresenter, ThePacerLearnsThePaintAsTheTurnCountsIt)
{
    struct Case {
        Turn turn;
        double presentMs, turnMs; // ms
        double nextPaintMs;       // when the next fast step presents
    };
    const Case cases[] = {
        {Turn::Paints, 1, 15, 16 + 2 * 16},    // Painted(0, 16): twice its 16 ms after its end
        {Turn::Paints, 1, 2, 3 + Hz60},        // Painted(0, 3): a frame after
        {Turn::Waits, 1, 15, 16 + Hz60},       // Painted(15, 16): the wait is no paint
        {Turn::Waits, 12, 4, 16 + 2 * 12},     // Painted(4, 16): a costly presenting spaces the turns out
        {Turn::Waits, 0.5, 100, 100.5 + Hz60}, // a slow step's pause is no paint either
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
    presenter.Pass(shell); // Painted(100, 103)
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

} // namespace
} // namespace vlnoska
