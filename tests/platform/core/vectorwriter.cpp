// extended-vectors OUT [ROWS]: writes a table of test vectors computed by the
// x87 unit, ROWS rows (120000 unless given) over the hard operands of every
// operation, for checking SoftExtended on processors without an x87.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "hardoperands.h"
#include "vectorfile.h"
#include "x87operation.h"

int main(int argc, char** argv)
{
    using namespace vlnoska::test;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: extended-vectors OUT [ROWS]\n");
        return 2;
    }
    const long count = argc == 3 ? std::atol(argv[2]) : 120000;
    if (count <= 0) {
        std::fprintf(stderr, "extended-vectors: ROWS must be a positive number\n");
        return 2;
    }
    HardOperands operands(20261215);
    std::vector<VectorRow> rows;
    for (long i = 0; i < count; ++i) {
        const auto op = static_cast<Operation>(i % OperationCount);
        const OperandPair pair = operands.Next(op);
        rows.push_back({op, pair.a, pair.b, NativeResult(op, pair.a, pair.b)});
    }
    try {
        WriteVectorFile(argv[1], rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "extended-vectors: %s\n", e.what());
        return 1;
    }
    std::printf("%ld rows written to %s\n", count, argv[1]);
    return 0;
}
