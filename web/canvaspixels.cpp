#include "web/canvaspixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace vlnoska {

namespace {

// 0xAARRGGBB -> the bytes R, G, B, A of a little-endian word (0xAABBGGRR):
// red and blue trade places.
constexpr std::uint32_t CanvasWord(std::uint32_t p)
{
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

static_assert(CanvasWord(0xFF102030u) == 0xFF302010u);

// CanvasWord of two pixels at once, in a 64-bit word.
constexpr std::uint64_t CanvasWords(std::uint64_t p)
{
    return (p & 0xFF00FF00FF00FF00u) | ((p >> 16) & 0x000000FF000000FFu) | ((p & 0x000000FF000000FFu) << 16);
}

// True when some of the `count` pixels differ from the canvas's words shown;
// two at a time (a row's pixels need not lie on 8 bytes).
bool Differs(const std::uint32_t* pixels, const std::uint32_t* shown, int count)
{
    std::uint64_t differ = 0;
    int x = 0;
    for (; x + 1 < count; x += 2) {
        std::uint64_t a, b;
        std::memcpy(&a, pixels + x, sizeof a);
        std::memcpy(&b, shown + x, sizeof b);
        differ |= CanvasWords(a) ^ b;
    }
    if (x < count)
        differ |= CanvasWord(pixels[x]) ^ shown[x];
    return differ != 0;
}

} // namespace

std::vector<Rect> CanvasPixels::Update(const PixelBuffer& pixels, const Rect& within)
{
    if (pixels.Width() != width_ || pixels.Height() != height_) {
        width_ = pixels.Width();
        height_ = pixels.Height();
        words_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
    }
    std::vector<Rect> changed;
    const Rect box = within.Intersected(Rect{0, 0, width_, height_});
    if (box.Empty())
        return changed;
    const int firstTile = box.left / TileWidth;
    const int tiles = (box.right - 1) / TileWidth - firstTile + 1;
    std::vector<bool> dirty(static_cast<std::size_t>(tiles));
    std::vector<Rect> open; // boxes of the band above that may grow down
    const std::uint32_t* from = pixels.Pixels().data();
    for (int top = box.top; top < box.bottom;) {
        const int bottom = std::min(box.bottom, (top / TileHeight + 1) * TileHeight);
        std::fill(dirty.begin(), dirty.end(), false);
        for (int y = top; y < bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            const std::uint32_t* source = from + row;
            std::uint32_t* shown = words_.data() + row;
            for (int t = 0; t < tiles; ++t) {
                const int left = std::max(box.left, (firstTile + t) * TileWidth);
                const int right = std::min(box.right, (firstTile + t + 1) * TileWidth);
                // Most of a tile's row is as shown: compared first, then
                // written only where it differs.
                if (Differs(source + left, shown + left, right - left)) {
                    dirty[static_cast<std::size_t>(t)] = true;
                    for (int x = left; x < right; ++x)
                        shown[x] = CanvasWord(source[x]);
                }
            }
        }
        // The band's runs of changed tiles, each growing a box of the band
        // above that spans the same columns, or starting one.
        std::vector<Rect> next;
        for (int t = 0; t < tiles;) {
            if (!dirty[static_cast<std::size_t>(t)]) {
                ++t;
                continue;
            }
            int end = t;
            while (end < tiles && dirty[static_cast<std::size_t>(end)])
                ++end;
            const Rect run{std::max(box.left, (firstTile + t) * TileWidth), top,
                           std::min(box.right, (firstTile + end) * TileWidth), bottom};
            const auto above = std::find_if(open.begin(), open.end(), [&run](const Rect& r) {
                return r.left == run.left && r.right == run.right && r.bottom == run.top;
            });
            if (above != open.end()) {
                Rect grown = *above;
                grown.bottom = bottom;
                open.erase(above);
                next.push_back(grown);
            } else {
                next.push_back(run);
            }
            t = end;
        }
        changed.insert(changed.end(), open.begin(), open.end()); // they grow no further
        open = std::move(next);
        top = bottom;
    }
    changed.insert(changed.end(), open.begin(), open.end());
    return changed;
}

void CanvasPixels::Release()
{
    width_ = 0;
    height_ = 0;
    std::vector<std::uint32_t>().swap(words_);
}

} // namespace vlnoska
