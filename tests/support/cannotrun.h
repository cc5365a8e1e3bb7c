#pragma once

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// A test that cannot run on this machine (a right or a tool missing) says
// what it lacks: it is skipped, which ctest and scripts/test.sh count and
// name, or it fails where skips are refused: CI=true, or VLNOSKA_NO_SKIP=1
// (scripts/test.sh --no-skip sets it).
namespace vlnoska::test {

inline bool SkipsRefused()
{
    const char* ci = std::getenv("CI");
    const char* noSkip = std::getenv("VLNOSKA_NO_SKIP");
    return (ci != nullptr && std::strcmp(ci, "true") == 0) || (noSkip != nullptr && std::strcmp(noSkip, "1") == 0);
}

} // namespace vlnoska::test

// In a test's body (a void function): VLNOSKA_CANNOT_RUN("needs ... " << detail);
#define VLNOSKA_CANNOT_RUN(reason)                                                                                     \
    do {                                                                                                               \
        if (::vlnoska::test::SkipsRefused())                                                                           \
            GTEST_FAIL() << "cannot run here, and skips are refused (CI=true or VLNOSKA_NO_SKIP=1): " << reason;       \
        else                                                                                                           \
            GTEST_SKIP() << reason;                                                                                    \
    } while (false)
