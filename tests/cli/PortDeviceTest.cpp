// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include "TempFolder.h"
#include "cli/PortDevice.h"

namespace {

using Ports = std::vector<std::string>;

// Sets up two plain files that count as two devices, a link to the first of them and a link to
// /dev/null.
class PortDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.IsValid());
        for (const std::string& strNode : {First(), Second()}) {
            ASSERT_TRUE(WriteWholeFile(strNode, ""));
        }
        ASSERT_EQ(::symlink(First().c_str(), Path("link to first").c_str()), 0);
        ASSERT_EQ(::symlink("/dev/null", Path("null").c_str()), 0);
    }

    std::string First() const { return dir.FilePath("ttyUSB0"); }
    std::string Second() const { return dir.FilePath("ttyUSB1"); }
    std::string Path(const char* pName) const { return dir.FilePath(pName); }

    CTempFolder dir;
};

struct SSameCase {
    Ports ports;
    // The two ports reported; none when each port names its own device.
    std::optional<std::pair<int, int>> same;
};

// The device is compared, not the text: the mark, a link, another path to the node, or a path
// that leads nowhere yet named twice.
TEST_F(PortDevice, PortsThatNameOneDeviceAreFound) {
    // The pair holds positions in the list: with the first node, the second and a link to the
    // first, it is 0 and 2. Neither "gone" nor "sub" exists, so those two paths cannot be matched
    // by looking up a node.
    const SSameCase cases[] = {
        {{First(), "COM:" + First()}, std::pair(0, 1)},
        {{First(), Second(), Path("link to first")}, std::pair(0, 2)},
        {{"COM:" + Path("link to first"), Path("./ttyUSB0")}, std::pair(0, 1)},
        {{Second(), "/dev/null", Path("null")}, std::pair(1, 2)},
        {{Path("gone"), "COM:" + Path("sub/../gone")}, std::pair(0, 1)},
        {{First(), Second(), Path("gone"), "/dev/null"}, std::nullopt},
        {{First()}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const SSameCase& c : cases) {
        // An empty list has no front element to show.
        SCOPED_TRACE(c.ports.empty() ? std::string() : c.ports.front());
        const auto found = FindPortsOfOneDevice(c.ports);
        ASSERT_EQ(found.has_value(), c.same.has_value());
        if (found) {
            // The ports come back as they were given, with the mark or link name, not as the
            // resolved path.
            EXPECT_EQ(found->first, c.ports[size_t(c.same->first)]);
            EXPECT_EQ(found->second, c.ports[size_t(c.same->second)]);
        }
    }
}

TEST_F(PortDevice, EachDeviceStaysOnceUnderItsFirstName) {
    // The link and the bare first path repeat entry 0, and the marked second path repeats entry 1.
    // Each device keeps the spelling met first, so the result has the mark on the first device
    // only.
    const Ports ports{"COM:" + First(), Second(), Path("link to first"), First(),
                      "COM:" + Second()};
    EXPECT_EQ(PortsOfDistinctDevices(ports), Ports({"COM:" + First(), Second()}));
}

}  // namespace
