#include <QImage>
#include <gtest/gtest.h>
#include <vector>

#include "platform/canvas/pixelsnapshot.h"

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
        QImage image(40, 25, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 5, y * 9, (x + y) % 3 * 100)); // no two neighbours alike
        PixelSnapshot snapshot;
        snapshot.Take(image, c.box);
        for (const Pixel& p : c.changed)
            image.setPixel(p.x, p.y, image.pixel(p.x, p.y) ^ 0x000001);
        for (const Pixel& p : c.same)
            image.setPixel(p.x, p.y, image.pixel(p.x, p.y));
        EXPECT_EQ(snapshot.ChangedBox(image), c.expected) << c.name;
    }
}

TEST(PixelSnapshot, EachTakeStartsAfresh)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    PixelSnapshot snapshot;
    snapshot.Take(image, Rect{0, 0, 16, 16});
    image.setPixel(3, 3, 0xFF000000u);
    EXPECT_EQ(snapshot.ChangedBox(image), (Rect{3, 3, 4, 4}));
    snapshot.Take(image, Rect{2, 2, 8, 8}); // a smaller box, the changed pixel now in it
    EXPECT_EQ(snapshot.Box(), (Rect{2, 2, 8, 8}));
    EXPECT_EQ(snapshot.ChangedBox(image), Rect{});
    image.setPixel(7, 2, 0xFF000000u);
    EXPECT_EQ(snapshot.ChangedBox(image), (Rect{7, 2, 8, 3}));
}

} // namespace
} // namespace vlnoska
