#pragma once

#include <cstddef>

// Memory for the chart's large arrays (the points and the lower levels of
// the min/max index of long traces). A redraw reads them at a few places per
// pixel column, far apart: with the usual 4 KiB pages nearly every read needs
// an address translation of its own, which costs more than the read.
// Blocks from here start on a 2 MiB boundary and ask the system for huge
// pages (on Linux), so that a whole trace needs a few translations only.
// Where huge pages are not offered the blocks are ordinary memory.
namespace vlnoska {

inline constexpr std::size_t LargeBlockBytes = std::size_t{2} << 20;

// A block of at least `bytes` bytes, aligned to LargeBlockBytes; throws
// std::bad_alloc when there is no memory.
void* AllocateLargeBlock(std::size_t bytes);
// Frees a block from AllocateLargeBlock; bytes as given there.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

} // namespace vlnoska
