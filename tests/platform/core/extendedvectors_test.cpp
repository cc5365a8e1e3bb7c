#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "extendedoperation.h"
#include "vectorfile.h"

// SoftExtended on this processor against the x87 results of a table written
// by an x86-64 build (extended-vectors); the table's path comes from the
// environment variable VLNOSKA_EXTENDED_VECTORS.
namespace vlnoska::test {
namespace {

std::string Hex(X87Bits v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, v.signExponent, v.significand);
    return text;
}

TEST(ExtendedVectors, SoftExtendedGivesTheX87Results)
{
    const char* path = std::getenv("VLNOSKA_EXTENDED_VECTORS");
    ASSERT_TRUE(path != nullptr && *path != '\0')
        << "VLNOSKA_EXTENDED_VECTORS names no table (an x86-64 build's extended-vectors writes one)";
    const std::vector<VectorRow> rows = ReadVectorFile(path);
    ASSERT_GE(rows.size(), 100000u);
    long disagreements = 0;
    for (const VectorRow& row : rows) {
        const X87Bits soft = CanonicalResult(row.op, SoftResult(row.op, row.a, row.b));
        if (soft != CanonicalResult(row.op, row.result) && ++disagreements <= 20) {
            ADD_FAILURE() << OperationName(row.op) << " of " << Hex(row.a) << " and " << Hex(row.b) << ": x87 "
                          << Hex(row.result) << ", SoftExtended " << Hex(soft);
        }
    }
    EXPECT_EQ(disagreements, 0);
    std::printf("%zu rows checked\n", rows.size());
}

} // namespace
} // namespace vlnoska::test
