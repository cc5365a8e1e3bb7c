#pragma once

#include <string>

// The shortest text that reads back to the same double, as std::to_chars
// writes it without a format: the fewest significant digits that round-trip
// (the nearest such number when there are several), in fixed notation unless
// scientific is shorter ("0.05", "14.9625", "1e-310", "1.5e+20").
namespace vlnoska {

// The C++ library's std::to_chars where it has the floating-point overloads,
// else PortableShortestDouble.
std::string ShortestDouble(double value);

// The same text from an exact digit generation in integers, for libraries
// without floating-point std::to_chars (libc++ before 14: the WebAssembly
// build). Only an integer longer than its shortest digits is written by
// printf ("%.0f"), which glibc and musl write exactly.
std::string PortableShortestDouble(double value);

} // namespace vlnoska
