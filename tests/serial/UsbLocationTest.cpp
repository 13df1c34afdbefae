// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FileBytes.h"

#include <string>
#include <vector>

#include "CTempFolder.h"

#include "serial/CWatchedDeviceSource.h"
#include "serial/UsbLocationRules.h"

namespace fs = std::filesystem;

namespace {

struct SSameDeviceCase {
    const char* pName;
    SUsbLocation recorded;
    SUsbLocation found;
    bool bSame;
};

class UsbLocationSameDevice : public testing::TestWithParam<SSameDeviceCase> {};

TEST_P(UsbLocationSameDevice, DecidesByTheSocketFirstThenTheSerialNumber) {
    const SSameDeviceCase& c = GetParam();
    EXPECT_EQ(IsSameUsbDevice(c.recorded, c.found), c.bSame);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UsbLocationSameDevice,
    testing::Values(
        SSameDeviceCase{"NothingRecordedTakesAnyPort", {}, {"1-2", "B"}, true},
        SSameDeviceCase{"NothingRecordedTakesAPortWithoutLocation", {}, {}, true},
        SSameDeviceCase{"SameSocketAndSerial", {"1-2", "A"}, {"1-2", "A"}, true},
        SSameDeviceCase{
            "SameSocketRepairModeReportsItsOwnSerial", {"1-2", "A"}, {"1-2", "R"}, true},
        SSameDeviceCase{"SameSocketRepairModeReportsNoSerial", {"1-2", "A"}, {"1-2", ""}, true},
        SSameDeviceCase{"OtherSocketSameSerialIsAnotherDevice", {"1-2", "A"}, {"1-3", "A"}, false},
        SSameDeviceCase{"OtherSocketNoSerials", {"1-2", ""}, {"1-3", ""}, false},
        SSameDeviceCase{"HubPortIsNotItsParent", {"1-2.1", ""}, {"1-2", ""}, false},
        SSameDeviceCase{"OtherBus", {"1-2", ""}, {"2-2", ""}, false},
        SSameDeviceCase{"NoSocketSameSerial", {"", "A"}, {"", "A"}, true},
        SSameDeviceCase{"SocketFoundOnlySameSerial", {"", "A"}, {"1-2", "A"}, true},
        SSameDeviceCase{"SocketRecordedOnlySameSerial", {"1-2", "A"}, {"", "A"}, true},
        SSameDeviceCase{"NoSocketOtherSerial", {"", "A"}, {"", "B"}, false},
        SSameDeviceCase{"SocketRecordedNothingFound", {"1-2", ""}, {}, false},
        SSameDeviceCase{"SerialRecordedNothingFound", {"", "A"}, {}, false},
        SSameDeviceCase{"SocketRecordedOnlySerialFound", {"1-2", ""}, {"", "A"}, false},
        SSameDeviceCase{"SerialsDifferInCaseOnly", {"", "ab"}, {"", "AB"}, false}),
    [](const testing::TestParamInfo<SSameDeviceCase>& info) { return info.param.pName; });

struct SLocationTextCase {
    const char* pText;
    std::optional<SUsbLocation> location;
};

TEST(UsbLocationText, ParsesTheDeviceListColumn) {
    const SLocationTextCase cases[] = {
        {"1-1.2/KSIM7", SUsbLocation{"1-1.2", "KSIM7"}},
        {"3-1", SUsbLocation{"3-1", ""}},
        {"/0001", SUsbLocation{"", "0001"}},
        {"10-4.3.2.1/a/b c", SUsbLocation{"10-4.3.2.1", "a/b c"}},
        {"0-12345", SUsbLocation{"0-12345", ""}},
        {"", std::nullopt},
        {"/", std::nullopt},
        {"1-", std::nullopt},
        {"-1", std::nullopt},
        {"1-1.", std::nullopt},
        {"1-1..2", std::nullopt},
        {"usb1", std::nullopt},
        {"1-1:1.0", std::nullopt},
        {"x-1/KSIM7", std::nullopt},
        {"1-1 /KSIM7", std::nullopt},
    };
    for (const SLocationTextCase& c : cases) {
        SCOPED_TRACE(c.pText);
        EXPECT_EQ(ParseUsbLocation(std::string(c.pText)), c.location);
        if (c.location) {
            EXPECT_EQ(ParseUsbLocation(FormatUsbLocation(*c.location)), c.location);
        }
    }
}

// Counts how often it is listed.
class CCountingSource : public CDeviceSource {
public:
    std::vector<SSerInfo> ListDevices() const override {
        ++nListings;
        return {SSerInfo{"path", "(COM:/dev/ttyACM" + std::to_string(nListings) + ")"}};
    }
    mutable int nListings = 0;
};

class WatchedSourceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.IsValid()); }

    void Touch(const std::string& strName) {
        ASSERT_TRUE(WriteFileBytes(m_dir.FilePath(strName), ""));
    }

    CTempFolder m_dir;
    CCountingSource* m_pCounting = new CCountingSource;
    // The watch of a device-list file stands in for the system's: both tell of changes queued.
    CWatchedDeviceSource m_source{std::unique_ptr<CDeviceSource>(m_pCounting),
                                  std::make_unique<CDeviceChangeWatch>(m_dir.FilePath("ttyACM0"))};
};

TEST_F(WatchedSourceTest, ListsAgainOnlyAfterAChangeInAWatchedFolder) {
    const std::vector<SSerInfo> first = m_source.ListDevices();
    EXPECT_EQ(m_source.ListDevices(), first);
    EXPECT_EQ(m_source.ListDevices(), first);
    EXPECT_EQ(m_pCounting->nListings, 1);

    Touch("ttyACM0");
    const std::vector<SSerInfo> second = m_source.ListDevices();
    EXPECT_NE(second, first);
    EXPECT_EQ(m_source.ListDevices(), second);
    EXPECT_EQ(m_pCounting->nListings, 2);

    fs::rename(m_dir.FilePath("ttyACM0"), m_dir.FilePath("ttyACM1"));
    m_source.ListDevices();
    fs::rename(m_dir.FilePath("ttyACM1"), m_dir.FilePath("ttyACM0"));
    ASSERT_TRUE(fs::remove(m_dir.FilePath("ttyACM0")));
    m_source.ListDevices();
    EXPECT_EQ(m_pCounting->nListings, 4);
}

// Listing the system's ports opens and closes some serial devices itself; other files are not
// the source's.
TEST_F(WatchedSourceTest, AnotherFileOpenedWrittenAndClosedIsNoChange) {
    Touch("ttyS0");
    m_source.ListDevices();
    {
        std::fstream file(m_dir.FilePath("ttyS0"), std::ios::binary | std::ios::in | std::ios::out);
        ASSERT_TRUE(file.write("x", 1));
    }
    m_source.ListDevices();
    EXPECT_EQ(m_pCounting->nListings, 1);
}

TEST_F(WatchedSourceTest, ListsAgainOnceTheListingIsOld) {
    m_source.ListDevices();
    std::this_thread::sleep_for(
        std::chrono::milliseconds(CWatchedDeviceSource::kMaxListingAgeMs + 50));
    m_source.ListDevices();
    EXPECT_EQ(m_pCounting->nListings, 2);
}

// A search waits for a change and lists the changed devices at once.
TEST_F(WatchedSourceTest, AWaitWakesForAChangeThatTheNextListingSees) {
    m_source.ListDevices();
    EXPECT_EQ(m_source.WaitForChange(50), EDeviceWait::TimedOut);
    std::thread plug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Touch("ttyACM0");
    });
    EXPECT_EQ(m_source.WaitForChange(5000), EDeviceWait::Changed);
    plug.join();
    m_source.ListDevices();
    EXPECT_EQ(m_pCounting->nListings, 2);
}

TEST(WatchedSource, WithNothingToWatchListsEveryTime) {
    auto* pCounting = new CCountingSource;
    const CWatchedDeviceSource source(
        std::unique_ptr<CDeviceSource>(pCounting),
        std::make_unique<CDeviceChangeWatch>("/nonexistent/kelvoran/devices"));
    source.ListDevices();
    source.ListDevices();
    EXPECT_EQ(pCounting->nListings, 2);
    EXPECT_EQ(source.WaitForChange(5000), EDeviceWait::Unwatched);
}

}  // namespace
