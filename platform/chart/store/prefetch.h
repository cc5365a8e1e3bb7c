#pragma once

// Starts loading the cache line that holds *p, without waiting for it.
//
// Written as an instruction rather than __builtin_prefetch: g++ 12 silently
// drops that builtin when it sits behind a bounds check, and the prefetches
// of the chart's index always do. The program only builds for x86-64 (see
// platform/extended.h). p must point into a live object.
namespace vlnoska {

inline void PrefetchLine(const void* p)
{
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
}

} // namespace vlnoska
