// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "CMemoryDeviceSource.h"
#include "CTempFolder.h"
#include "serial/CDeviceListFileSource.h"
#include "serial/CSerialPort.h"
#include "serial/DeviceDiscovery.h"

namespace {
constexpr uint32_t kShortWaitMs = 100;
constexpr int64_t kLateMarginMs = 300;
constexpr const char* kLine = "\\\\?\\usb#vid_0483&pid_5740#1#{guid}\t(COM:/dev/ttyACM0) Orniii\n";

int64_t ElapsedMs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The simulator's way: the new list is written beside the old one and renamed over it.
void ReplaceList(const CTempFolder& dir, const char* pszText) {
    dir.Write("devices.new", pszText);
    std::filesystem::rename(dir.FilePath("devices.new"), dir.FilePath("devices.list"));
}

TEST(DeviceWait, AListFileWaitEndsWhenTheFileIsReplacedAndTheListingShowsIt) {
    CTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    const CDeviceListFileSource source(dir.FilePath("devices.list"));
    EXPECT_TRUE(source.ListDevices().empty());

    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(source.WaitForChange(kShortWaitMs), EDeviceWait::TimedOut);
    EXPECT_GE(ElapsedMs(start), int64_t(kShortWaitMs));

    std::thread plug([&dir] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ReplaceList(dir, kLine);
    });
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(source.WaitForChange(5000), EDeviceWait::Changed);
    EXPECT_LE(ElapsedMs(start), 50 + kLateMarginMs);
    plug.join();
    EXPECT_EQ(source.ListDevices().size(), 1u);
    EXPECT_EQ(source.WaitForChange(0), EDeviceWait::TimedOut);
}

TEST(DeviceWait, AListInAFolderThatIsNotThereCannotBeWaitedFor) {
    CTempFolder dir;
    const CDeviceListFileSource source(dir.FilePath("missing/devices.list"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(source.WaitForChange(5000), EDeviceWait::Unwatched);
    EXPECT_LE(ElapsedMs(start), kLateMarginMs);
}

// A source set in the process tells nothing of its changes: a search paces itself.
TEST(DeviceWait, DiscoveryWaitsOnTheChosenSource) {
    CSerialPort::SetDeviceSource(std::make_shared<CMemoryDeviceSource>());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForDeviceChange(5000), EDeviceWait::Unwatched);
    EXPECT_LE(ElapsedMs(start), kLateMarginMs);
    CSerialPort::SetDeviceSource(nullptr);
}
}  // namespace
