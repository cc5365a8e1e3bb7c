/*
 * Calls the startup-failure report and checks its three results together: the returned status, the
 * start of standard error and the box the poller saw, whose text ends in a full stop that the
 * stderr line lacks.
 */
#include <gtest/gtest.h>

#include "app/application.h"
#include "tests/support/modalboxpoller.h"

namespace vlnoska {
namespace {

TEST(StartupFailure, ReportedInABoxTitledApplicationErrorWithStatus1)
{
    test::ModalBoxPoller poller;
    testing::internal::CaptureStderr();
    const int status = ReportStartupFailure("Invalid stream format");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // Qt may add its own notes after the line.
    EXPECT_EQ(err.rfind("Application Error: Invalid stream format\n", 0), 0u) << err;
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_EQ(poller.Seen().size(), 1u);
    EXPECT_EQ(poller.Seen().front().caption, QStringLiteral("Application Error"));
    EXPECT_EQ(poller.Seen().front().text, QStringLiteral("Invalid stream format."));
    EXPECT_EQ(poller.Seen().front().icon, QMessageBox::Critical);
}

} // namespace
} // namespace vlnoska
