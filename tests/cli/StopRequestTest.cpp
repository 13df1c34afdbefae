// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/StopRequest.h"

// Each case runs in a process of its own: the requests, once installed, stay for its life.
namespace {

constexpr uint32_t kLongWaitMs = 30000;

bool WaitForCount(int nCount) {
    for (int nTry = 0; nTry < 3000 && StopRequestCount() < nCount; ++nTry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return StopRequestCount() == nCount;
}

TEST(StopRequest, AWaitEndsAtTheFirstRequestWithItsExitStatus) {
    InstallStopRequests();
    EXPECT_FALSE(WaitForStopRequest(20));
    EXPECT_FALSE(IsStopRequested());
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitForStopRequest(kLongWaitMs));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kLongWaitMs));
    sender.join();
    EXPECT_TRUE(IsStopRequested());
    EXPECT_EQ(StopExitStatus(), 143);
    EXPECT_TRUE(WaitForStopRequest(kLongWaitMs));
}

// A program that passes the requests on counts each one, in the order they came, and the exit
// status stays the first one's.
TEST(StopRequest, EveryRequestIsCountedInItsOrderWhenPassedOn) {
    InstallStopRequests();
    CountEveryStopRequest();
    const int anSignals[] = {SIGHUP, SIGINT, SIGTERM};
    for (int i = 0; i < 3; ++i) {
        ::kill(::getpid(), anSignals[i]);
        ASSERT_TRUE(WaitForCount(i + 1));
    }
    EXPECT_EQ(StopRequestAt(0), EStopRequest::HangUp);
    EXPECT_EQ(StopRequestAt(1), EStopRequest::Interrupt);
    EXPECT_EQ(StopRequestAt(2), EStopRequest::Terminate);
    EXPECT_EQ(StopExitStatus(), 129);
}

}  // namespace
