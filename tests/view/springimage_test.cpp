#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/core/errors.h"
#include "platform/pixels/pixelbuffer.h"
#include "view/springfigure.h"
#include "view/springimage.h"

// The spring's picture in the window core: each frame, drawn in its band of
// rows, must equal a full wipe and full redraw, and the damage it reports
// must be exactly the box of the pixels that changed.
namespace vlnoska {
namespace {

// The box of the pixels in which two pictures differ, found pixel by pixel.
Rect ChangedPixels(const PixelBuffer& before, const PixelBuffer& after)
{
    Rect changed;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y))
                changed = changed.United(Rect{x, y, x + 1, y + 1});
    return changed;
}

// The picture beside a full wipe and redraw of every frame on a buffer of its own.
class BandAndFullFrames {
public:
    // Draws x both ways; a failure names the first pixel that differs.
    ::testing::AssertionResult Frame(double x)
    {
        const PixelBuffer before = picture_.Pixels();
        bool pictureRaised = false;
        bool referenceRaised = false;
        try {
            picture_.DrawFrame(x);
        } catch (const EInvalidOp&) {
            pictureRaised = true;
        }
        try {
            DrawFrame(referenceCanvas_, x);
        } catch (const EInvalidOp&) {
            referenceRaised = true;
        }
        if (pictureRaised != referenceRaised)
            return ::testing::AssertionFailure() << "only one of them raised for x = " << x;
        for (int y = 0; y < 673; ++y)
            for (int col = 0; col < 129; ++col)
                if (picture_.Pixels().Pixel(col, y) != reference_.Pixel(col, y))
                    return ::testing::AssertionFailure() << "x = " << x << ": pixel (" << col << ", " << y << ")";
        const Rect damage = picture_.TakeDamage();
        if (damage != ChangedPixels(before, picture_.Pixels()))
            return ::testing::AssertionFailure() << "x = " << x << ": the damage is not the changed pixels' box";
        return ::testing::AssertionSuccess();
    }

private:
    SpringImage picture_{129, 673};
    PixelBuffer reference_{129, 673, 0xFFFFFFFFu};
    ImageCanvas referenceCanvas_{reference_.View()};
};

TEST(SpringImage, EveryFrameEqualsAFullWipeAndRedrawAndReportsItsChanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> sequences = {
        // The default run's first frames, then a swing to the far side and back,
        // and a frame that changes nothing.
        {14.9625, 14.88759375, 14.7, 0.0, -15.0, -14.9, 0.1, 15.0, 15.0},
        // Big jumps: the old bob far below the new one and far above it.
        {-15.0, 15.0, -15.0, 29.0, -37.0, 0.0},
        // The bob below the last row, then beyond the drawing limits.
        {-38.0, -40.0, 5.0, -1e300, 1e300, -38.0, 28.0},
        // L = 0 and the far end above the anchor (the spring still hangs down).
        {29.0, 28.95, 30.0, 35.0, 29.95, -15.0, 35.0, 29.0},
        // NaN wipes and raises; the next frame is whole again.
        {-20.0, nan, 10.0, nan, nan, -38.0},
        // A first frame far down, and one above the anchor.
        {-38.0},
        {35.0, -37.5},
    };
    for (const auto& sequence : sequences) {
        BandAndFullFrames frames;
        for (double x : sequence)
            ASSERT_TRUE(frames.Frame(x));
    }
}

TEST(SpringImage, RandomRunsOfSmallStepsAndJumps)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> anywhere(-45.0, 40.0); // m
    std::uniform_real_distribution<double> step(-1.0, 1.0);       // m
    BandAndFullFrames frames;
    double x = 15.0;
    for (int frame = 0; frame < 400; ++frame) {
        x = frame % 25 == 0 ? anywhere(random) : x + step(random);
        ASSERT_TRUE(frames.Frame(x)) << "frame " << frame;
    }
}

TEST(SpringImage, DamageGathersEveryFrameSinceItWasLastTaken)
{
    SpringImage picture(129, 673);
    EXPECT_TRUE(picture.TakeDamage().Empty()) << "the white picture is no change";
    const PixelBuffer white = picture.Pixels();
    picture.DrawFrame(15.0);
    picture.DrawFrame(-15.0); // the bob far below the first frame's
    EXPECT_EQ(picture.TakeDamage(), ChangedPixels(white, picture.Pixels()));
    EXPECT_TRUE(picture.TakeDamage().Empty());
}

TEST(SpringImage, TheShownDisplacementIsTheLastWholeFrames)
{
    SpringImage picture(129, 673);
    EXPECT_FALSE(picture.ShownDisplacement().has_value());
    picture.DrawFrame(14.9625);
    EXPECT_EQ(picture.ShownDisplacement(), 14.9625);
    EXPECT_THROW(picture.DrawFrame(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_EQ(picture.ShownDisplacement(), 14.9625);
    EXPECT_FALSE(picture.TakeDamage().Empty()) << "the wipe before the error changed pixels";
}

} // namespace
} // namespace vlnoska
