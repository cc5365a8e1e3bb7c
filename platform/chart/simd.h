#pragma once

// The chart's processor-specific code, in one place: each function below has
// an SSE2 form for x86-64 and a plain C++ form for every other processor,
// chosen at compile time, and both give the same results bit for bit.
// VLNOSKA_PORTABLE_SIMD (a CMake option) forces the plain forms on x86-64.
//
// Included only by the chart's source files, never by its headers, so that
// no user of the chart sees an intrinsics header. A library that includes it
// links the CMake target vlnoska_chart_simd, which defines
// VLNOSKA_PORTABLE_SIMD to 0 or 1 for all of them alike: two libraries with
// different forms of Double2 in one program would break the one-definition rule.
#ifndef VLNOSKA_PORTABLE_SIMD
#error "platform/chart/simd.h: link the target vlnoska_chart_simd"
#endif
#if defined(__SSE2__) && !VLNOSKA_PORTABLE_SIMD
#define VLNOSKA_SIMD_SSE2 1
#include <emmintrin.h>
#else
#define VLNOSKA_SIMD_SSE2 0
#endif

namespace vlnoska::simd {

// Two doubles side by side (lane 0 and lane 1), for the min/max index. The
// SSE2 form saves 12% on 64 stacked traces x 10^6 points against the plain
// form on the same processor (chart-bench 64s 1000000, A/B x 5) and runs 6%
// fewer instructions there (callgrind, chart-bench 64s 1000000 5; again 6%,
// 394 against 420 million for 10 redraws, chart-bench 64s 1000000 10).
#if VLNOSKA_SIMD_SSE2
struct Double2 {
    __m128d v;
};
inline Double2 Load2(const double* p)
{
    return {_mm_loadu_pd(p)};
}
inline Double2 Splat(double x)
{
    return {_mm_set1_pd(x)};
}
inline Double2 Make2(double lane0, double lane1)
{
    return {_mm_set_pd(lane1, lane0)};
}
// Per lane a < b ? a : b, and a > b ? a : b (as the instructions define them).
inline Double2 Min(Double2 a, Double2 b)
{
    return {_mm_min_pd(a.v, b.v)};
}
inline Double2 Max(Double2 a, Double2 b)
{
    return {_mm_max_pd(a.v, b.v)};
}
inline double Lane0(Double2 a)
{
    return _mm_cvtsd_f64(a.v);
}
inline double Lane1(Double2 a)
{
    return _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v));
}
// True when a <= b in both lanes.
inline bool BothAtMost(Double2 a, Double2 b)
{
    return _mm_movemask_pd(_mm_cmple_pd(a.v, b.v)) == 3;
}
#else
struct Double2 {
    double lane0;
    double lane1;
};
inline Double2 Load2(const double* p)
{
    return {p[0], p[1]};
}
inline Double2 Splat(double x)
{
    return {x, x};
}
inline Double2 Make2(double lane0, double lane1)
{
    return {lane0, lane1};
}
inline Double2 Min(Double2 a, Double2 b)
{
    return {a.lane0 < b.lane0 ? a.lane0 : b.lane0, a.lane1 < b.lane1 ? a.lane1 : b.lane1};
}
inline Double2 Max(Double2 a, Double2 b)
{
    return {a.lane0 > b.lane0 ? a.lane0 : b.lane0, a.lane1 > b.lane1 ? a.lane1 : b.lane1};
}
inline double Lane0(Double2 a)
{
    return a.lane0;
}
inline double Lane1(Double2 a)
{
    return a.lane1;
}
inline bool BothAtMost(Double2 a, Double2 b)
{
    return a.lane0 <= b.lane0 && a.lane1 <= b.lane1;
}
#endif

// Starts loading the cache line that holds *p, without waiting for it; p
// must point into a live object. g++ and clang have a builtin for it on every
// processor (prefetcht0 on x86-64, prfm pldl1keep on aarch64); another
// compiler gets no prefetch. The gains of each use are written beside it.
inline void PrefetchLine(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    static_cast<void>(p);
#endif
}

} // namespace vlnoska::simd
