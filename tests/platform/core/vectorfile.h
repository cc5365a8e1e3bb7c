#pragma once

#include <string>
#include <vector>

#include "extendedoperation.h"

// A table of test vectors: operations, their operands and the x87's results,
// in a byte layout that is the same on every processor (little-endian).
namespace vlnoska::test {

struct VectorRow {
    Operation op;
    X87Bits a;
    X87Bits b;
    X87Bits result;
};

// Throw std::runtime_error when the file cannot be written or read, or is not
// such a table.
void WriteVectorFile(const std::string& path, const std::vector<VectorRow>& rows);
std::vector<VectorRow> ReadVectorFile(const std::string& path);

} // namespace vlnoska::test
