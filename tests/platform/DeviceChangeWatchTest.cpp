// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "CTempFolder.h"
#include "platform/DeviceChangeWatch.h"

namespace {
// Tests how a watch on a device list file, or on the system's devices, reports changes. The
// fixture gives each case a fresh folder; the cases then alter files in it, some from a second
// thread while the test waits, and time the answer. Two calls are told apart: WaitForChange
// reports a change and leaves it pending, while TakeChange reports it and clears it. Waits that
// should end early get a 5000 ms limit, far above the time allowed for them.
constexpr uint32_t kWaitMs = 300;
constexpr int64_t kLateMarginMs = 300;

int64_t ElapsedMs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

namespace fs = std::filesystem;

// In a folder of the case's own: on Windows every case shares the one temporary folder, which
// Wine takes from the prefix, whatever the case's environment says.
class DeviceListFileWatch : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no case works on an
        // invalid folder.
        ASSERT_TRUE(m_folder.IsValid());
        m_dir = m_folder.Path();
    }

    std::string ListFile() const { return (m_dir / "devices.list").string(); }
    void Write(const fs::path& path, const char* pszText) const { std::ofstream(path) << pszText; }

    CTempFolder m_folder;
    fs::path m_dir;
};

struct SFileChange {
    const char* pszName;
    // The file is there before the watch is made.
    bool bThereBefore;
    // Runs on the second thread while the test waits; dir is there for a change that needs a
    // further file beside the watched one.
    std::function<void(const fs::path& dir, const fs::path& file)> change;
};

TEST_F(DeviceListFileWatch, WakesOnEveryWayTheFileChanges) {
    const SFileChange changes[] = {
        {"made", false, [](const fs::path&, const fs::path& file) { std::ofstream(file) << "x"; }},
        {"written", true,
         [](const fs::path&, const fs::path& file) { std::ofstream(file, std::ios::app) << "y"; }},
        {"replaced", true,
         [](const fs::path& dir, const fs::path& file) {
             // The new file is written under another name first, so the watched name changes by
             // the rename alone.
             std::ofstream(dir / "new") << "z";
             fs::rename(dir / "new", file);
         }},
        {"removed", true, [](const fs::path&, const fs::path& file) { fs::remove(file); }},
    };
    for (const SFileChange& c : changes) {
        SCOPED_TRACE(c.pszName);
        // Clears what the case before left behind. It has to come before the watch is made, or the
        // removal itself would count as a change.
        fs::remove(ListFile());
        if (c.bThereBefore) {
            Write(ListFile(), "before");
        }
        CDeviceChangeWatch watch(ListFile());
        ASSERT_TRUE(watch.IsWatching());
        // A file that was there before the watch is not a change.
        EXPECT_FALSE(watch.TakeChange());
        std::thread changer([&] {
            // Gives the main thread time to enter the wait, so that the change has to wake it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            c.change(m_dir, ListFile());
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(watch.WaitForChange(5000));
        EXPECT_LE(ElapsedMs(start), 50 + kLateMarginMs);
        // One change can raise several events, such as making a file and then writing it. Joining
        // first ensures that the whole change is done before it is taken, so none of it can turn
        // up in the checks that expect nothing.
        changer.join();
        EXPECT_TRUE(watch.WaitForChange(0));
        EXPECT_TRUE(watch.TakeChange());
        EXPECT_FALSE(watch.TakeChange());
        EXPECT_FALSE(watch.WaitForChange(0));
    }
}

TEST_F(DeviceListFileWatch, OtherFilesOfTheFolderAreNoChange) {
    CDeviceChangeWatch watch(ListFile());
    ASSERT_TRUE(watch.IsWatching());
    Write(m_dir / "other.log", "noise");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(watch.WaitForChange(kWaitMs));
    EXPECT_GE(ElapsedMs(start), int64_t(kWaitMs));
    EXPECT_LE(ElapsedMs(start), kWaitMs + kLateMarginMs);
}

TEST_F(DeviceListFileWatch, AChangeBeforeTheWaitIsToldAtOnce) {
    CDeviceChangeWatch watch(ListFile());
    Write(ListFile(), "x");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(watch.WaitForChange(5000));
    EXPECT_LE(ElapsedMs(start), kLateMarginMs);
}

// A list named through a link is replaced where the link leads.
TEST_F(DeviceListFileWatch, WakesWhenTheFileALinkLeadsToIsReplaced) {
    fs::create_directories(m_dir / "real");
    Write(m_dir / "real" / "devices.list", "before");
    std::error_code error;
    fs::create_symlink(m_dir / "real" / "devices.list", ListFile(), error);
    // Only a library without links skips the test; another error fails at the assertion below.
    if (error == std::errc::function_not_supported) {
        GTEST_SKIP() << "the standard library here makes no links: " << error.message();
    }
    ASSERT_FALSE(error) << error.message();
    CDeviceChangeWatch watch(ListFile());
    ASSERT_TRUE(watch.IsWatching());
    // Both steps happen in the real folder. The link and the folder it lies in stay as they were,
    // so watching those alone would miss this.
    Write(m_dir / "real" / "new", "after");
    fs::rename(m_dir / "real" / "new", m_dir / "real" / "devices.list");
    EXPECT_TRUE(watch.WaitForChange(5000));
    EXPECT_TRUE(watch.TakeChange());
}

TEST_F(DeviceListFileWatch, AFolderThatIsNotThereCannotBeWatchedAndAnswersYes) {
    CDeviceChangeWatch watch((m_dir / "missing" / "devices.list").string());
    EXPECT_FALSE(watch.IsWatching());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(watch.WaitForChange(5000));
    // A watch that cannot see answers yes after at most its blind wait, so a caller looks for
    // itself instead of sleeping out the 5000 ms.
    EXPECT_LE(ElapsedMs(start), int64_t(CDeviceChangeWatch::kBlindWaitMs) + kLateMarginMs);
    EXPECT_TRUE(watch.TakeChange());
}

// Nothing is plugged in or out on the build machine: a wait lasts its limit, or, where the system
// cannot be watched, answers yes soon.
TEST(SystemDeviceWatch, WaitsItsLimitWhenNothingChanges) {
    CDeviceChangeWatch watch;
    const auto start = std::chrono::steady_clock::now();
    const bool bChanged = watch.WaitForChange(kWaitMs);
    if (watch.IsWatching()) {
        EXPECT_FALSE(bChanged);
        EXPECT_GE(ElapsedMs(start), int64_t(kWaitMs));
    } else {
        EXPECT_TRUE(bChanged);
    }
    EXPECT_LE(ElapsedMs(start), kWaitMs + kLateMarginMs);
}
}  // namespace
