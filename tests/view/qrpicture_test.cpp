#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "view/qrpicture.h"
#include "view/setuplink.h"
#include "view/sharecodesize.h"

#ifdef VLNOSKA_ZBARIMG
#include "tests/support/cannotrun.h"
#include "tests/support/zbarread.h"
#endif

namespace vlnoska {
namespace {

const std::string Link = SetupLink("https://school.example/vlnoska/", {0.5, 8, 10, false});

// The picture's modules, '#' dark and '.' light, one string a row, read off
// the pixels at the module's centres; every pixel of a module must be its colour.
std::vector<std::string> Modules(const PixelBuffer& picture, int modulePixels)
{
    std::vector<std::string> rows;
    for (int top = 0; top < picture.Height(); top += modulePixels) {
        std::string row;
        for (int left = 0; left < picture.Width(); left += modulePixels) {
            const std::uint32_t colour = picture.Pixel(left, top);
            for (int y = top; y < top + modulePixels; ++y)
                for (int x = left; x < left + modulePixels; ++x)
                    EXPECT_EQ(picture.Pixel(x, y), colour) << "module " << left / modulePixels << ", " << rows.size();
            EXPECT_TRUE(colour == QrPicture::Dark || colour == QrPicture::Light);
            row += colour == QrPicture::Dark ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(QrPicture, WholePixelModulesInAQuietZoneOfFour)
{
    const QrPicture code(Link);
    // 59 bytes at level M need version 4 (3 holds 42): 33 modules.
    ASSERT_EQ(Link.size(), 59u);
    EXPECT_EQ(code.Modules(), 33);
    EXPECT_EQ(code.SideModules(), 41);
    for (const int modulePixels : {1, 3, 12}) {
        const PixelBuffer picture = code.Pixels(modulePixels);
        ASSERT_EQ(picture.Width(), 41 * modulePixels);
        ASSERT_EQ(picture.Height(), 41 * modulePixels);
        const std::vector<std::string> rows = Modules(picture, modulePixels);
        for (int i = 0; i < 41; ++i) {
            const bool edge = i < 4 || i >= 37;
            for (int j = 0; j < 41; ++j) {
                if (edge || j < 4 || j >= 37) {
                    ASSERT_EQ(rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], '.') << i << ", " << j;
                }
            }
        }
        // The three finder patterns: a dark ring of 7, a light ring, a dark 3 x 3.
        for (const auto& [column, row] : {std::pair{4, 4}, std::pair{30, 4}, std::pair{4, 30}}) {
            EXPECT_EQ(rows[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(column), 7), "#######");
            EXPECT_EQ(rows[static_cast<std::size_t>(row + 1)].substr(static_cast<std::size_t>(column), 7), "#.....#");
            EXPECT_EQ(rows[static_cast<std::size_t>(row + 3)].substr(static_cast<std::size_t>(column), 7), "#.###.#");
        }
    }
}

// The symbol of Link as Debian's libqrencode 4.1.1 makes it (and zbarimg
// reads it, below): every build, the ones that compile the library from its
// source too, makes the same modules.
TEST(QrPicture, TheSameSymbolInEveryBuild)
{
    const std::vector<std::string> symbol{
        "#######.####....#####..#..#######", "#.....#.##.##.#.#.#.#..##.#.....#", "#.###.#...#######.###.###.#.###.#",
        "#.###.#.#.###....#.#...#..#.###.#", "#.###.#..#.#....##.#.#....#.###.#", "#.....#...#.##.##.##....#.#.....#",
        "#######.#.#.#.#.#.#.#.#.#.#######", "........#.###..####.#..##........", "#.##.###.###...###.#.###..#..#.##",
        "#.###..#.#.###..######.#..##.####", ".....##..#...#..###.#####.####..#", "..####..####...##.##..####.#.#.##",
        "...##.#.#.##..##.#..#.##....##.#.", ".#.##...#.#.#.#....#.##.......##.", ".###.###...####.####.#..#.####...",
        "##..#..###..####...###.####.#.#..", ".###..##...#..#.#.#..##..##.#.#..", ".#...#...#.#.#.#..#.#####.#.##..#",
        ".#.#.##.....#####.#.##..#####.##.", "...#.#.#.####.#####....#....#..#.", ".#.#.##.#.###..#.##..###.#.#.###.",
        "###..#.#.####.....##.###.###..#.#", "...##.#####.##..#.#.#.##..##...##", ".##.#..#.#....#....#...##.##....#",
        "#.##.##....####..#....#.#####...#", "........#.###.###..#.####...##...", "#######.###.###.#.###..##.#.#..#.",
        "#.....#.##.##.#.#.#..####...#####", "#.###.#....#.#.##.#..#.######.##.", "#.###.#.#...#######..#.##..#.#..#",
        "#.###.#.#########...##..#.##.....", "#.....#....##...##..#..######...#", "#######.#.###.#.####.#......#.#..",
    };
    const QrPicture code(Link);
    ASSERT_EQ(code.Modules(), static_cast<int>(symbol.size()));
    std::vector<std::string> rows;
    for (int row = 0; row < code.Modules(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < code.Modules(); ++column)
            rows.back() += code.DarkAt(column, row) ? '#' : '.';
    }
    EXPECT_EQ(rows, symbol);
}

TEST(QrPicture, TextsNoCodeHolds)
{
    // Version 40 at level M holds 2,331 bytes of 8-bit data.
    EXPECT_NO_THROW(QrPicture(std::string(2331, 'a')));
    try {
        QrPicture(std::string(2332, 'a'));
        FAIL() << "2,332 bytes encoded";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), "The link is too long for a QR code");
    }
    EXPECT_THROW(QrPicture(std::string("a\0b", 3)), Error);
}

#ifdef VLNOSKA_ZBARIMG
// A native build reads the pictures back with zbarimg (a cross build's tests
// run under an emulator: there the symbol's modules are compared above).
std::string Decoded(const PixelBuffer& picture, const std::string& name)
{
    return test::ZbarRead(VLNOSKA_ZBARIMG, picture, testing::TempDir(), name);
}

TEST(QrPicture, ZbarReadsTheLinkBack)
{
    if (!std::ifstream(VLNOSKA_ZBARIMG).good())
        VLNOSKA_CANNOT_RUN("needs zbarimg (Debian's zbar-tools) to read the QR code back: " << VLNOSKA_ZBARIMG);
    const QrPicture code(Link);
    for (const int modulePixels : {2, 5, 14})
        EXPECT_EQ(Decoded(code.Pixels(modulePixels), "vlnoska-qr-" + std::to_string(modulePixels)), Link)
            << modulePixels << " pixels a module";
    // At the size the dialog shows it on a projector, a laptop, a phone (3
    // device pixels per CSS pixel) and a 4K monitor at 150 %.
    const struct {
        int width, height; // px
        double ratio;      // device pixels per px
        int modulePixels;  // device pixels
    } screens[] = {
        {1024, 768, 1.0, 14}, {1366, 768, 1.0, 14}, {390, 844, 3.0, 24}, {2560, 1440, 1.5, 45}, {1366, 768, 1.25, 15}};
    for (const auto& screen : screens) {
        const int modulePixels
            = ShareCodeSize::ModulePixels(code.SideModules(), screen.width, screen.height, screen.ratio);
        EXPECT_EQ(modulePixels, screen.modulePixels) << screen.width << " x " << screen.height;
        EXPECT_EQ(Decoded(code.Pixels(modulePixels), "vlnoska-qr-dialog"), Link)
            << screen.width << " x " << screen.height << " at " << screen.ratio;
    }
    // The longest link a setup makes (every number 23 characters, a long address).
    const std::string longest = SetupLink("https://www.some-school.example/physics/teachers/vlnoska/index.html",
                                          {-2.2250738585072014e-308, -1.7976931348623157e308, -5e-324, true});
    EXPECT_EQ(Decoded(QrPicture(longest).Pixels(4), "vlnoska-qr-longest"), longest);
}
#endif

} // namespace
} // namespace vlnoska
