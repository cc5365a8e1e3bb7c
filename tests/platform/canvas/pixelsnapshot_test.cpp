/*
 * Checks a snapshot of part of an image that later tells which pixels there have changed. Take
 * remembers the pixels of a box, and ChangedBox compares an image against them and returns the
 * smallest box around the differences, or an empty one if there are none. Take must therefore come
 * before the changes. The table covers single comparisons, and the last test takes a second
 * snapshot with the same object.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/canvas/pixelsnapshot.h"
#include "platform/pixels/pixelbuffer.h"

namespace vlnoska {
namespace {

struct Pixel {
    int x;
    int y;
};

struct SnapshotCase {
    const char* name;
    Rect box;                   // taken
    std::vector<Pixel> changed; // pixels given a new value after the snapshot
    Rect expected;              // the changed box
    std::vector<Pixel> same;    // pixels written with the value they had
};

TEST(PixelSnapshot, ChangedBoxHoldsExactlyThePixelsThatChangedInTheBox)
{
    // In the case with rows and columns apart, the changed columns are 30, 5 and 17 and the rows
    // 4, 21 and 12, which gives left 5, top 4, right 31 and bottom 22. The changes outside the box
    // sit directly against its four sides, where columns and rows 20 are already out.
    const SnapshotCase cases[] = {
        {"nothing changed", {2, 3, 30, 20}, {}, {}, {}},
        {"the same values written over", {2, 3, 30, 20}, {}, {}, {{2, 3}, {29, 19}, {10, 10}}},
        {"one pixel", {2, 3, 30, 20}, {{7, 9}}, {7, 9, 8, 10}, {}},
        {"the box's corners", {2, 3, 30, 20}, {{2, 3}, {29, 19}}, {2, 3, 30, 20}, {}},
        {"first and last column of one row", {2, 3, 30, 20}, {{2, 11}, {29, 11}}, {2, 11, 30, 12}, {}},
        {"rows apart, columns apart", {0, 0, 40, 25}, {{30, 4}, {5, 21}, {17, 12}}, {5, 4, 31, 22}, {{0, 0}}},
        {"changes outside the box are not seen", {10, 10, 20, 20}, {{9, 15}, {20, 15}, {15, 9}, {15, 20}}, {}, {}},
        {"a box beyond the image is limited to it", {-5, -5, 100, 100}, {{0, 0}, {39, 24}}, {0, 0, 40, 25}, {}},
        {"an empty box", {10, 10, 10, 20}, {{10, 15}}, {}, {}},
    };
    for (const SnapshotCase& c : cases) {
        PixelBuffer image(40, 25);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                image.SetPixel(x, y,
                               0xFF000000u
                                   | static_cast<std::uint32_t>(x * 5 << 16 | y * 9 << 8
                                                                | (x + y) % 3 * 100)); // no two neighbours alike
        PixelSnapshot snapshot;
        snapshot.Take(image.View(), c.box);
        // Flips only the lowest bit, so even the smallest difference in a pixel must count.
        for (const Pixel& p : c.changed)
            image.SetPixel(p.x, p.y, image.Pixel(p.x, p.y) ^ 0x000001);
        // Writes back the value already there: pixels count by value, not by having been written.
        for (const Pixel& p : c.same)
            image.SetPixel(p.x, p.y, image.Pixel(p.x, p.y));
        EXPECT_EQ(snapshot.ChangedBox(image.View()), c.expected) << c.name;
    }
}

TEST(PixelSnapshot, EachTakeStartsAfresh)
{
    PixelBuffer image(16, 16, 0xFFFFFFFFu);
    PixelSnapshot snapshot;
    snapshot.Take(image.View(), Rect{0, 0, 16, 16});
    image.SetPixel(3, 3, 0xFF000000u);
    EXPECT_EQ(snapshot.ChangedBox(image.View()), (Rect{3, 3, 4, 4}));
    // The black pixel at (3, 3) is now part of what is remembered, so it no longer counts as a
    // change.
    snapshot.Take(image.View(), Rect{2, 2, 8, 8}); // a smaller box, the changed pixel now in it
    EXPECT_EQ(snapshot.Box(), (Rect{2, 2, 8, 8}));
    EXPECT_EQ(snapshot.ChangedBox(image.View()), Rect{});
    image.SetPixel(7, 2, 0xFF000000u);
    // Pixel (7, 2) is the last column and first row of the new box. The snapshot can be compared
    // again without another Take.
    EXPECT_EQ(snapshot.ChangedBox(image.View()), (Rect{7, 2, 8, 3}));
}

} // namespace
} // namespace vlnoska
