// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli/PortDevice.h"

namespace {

std::vector<std::string> Std(const QStringList& words) {
    std::vector<std::string> converted;
    for (const QString& strWord : words) {
        converted.push_back(strWord.toStdString());
    }
    return converted;
}

class PortDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const QString& strNode : {First(), Second()}) {
            QFile node(strNode);
            ASSERT_TRUE(node.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(First(), dir.filePath("link to first")));
        ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("null")));
    }

    QString First() const { return dir.filePath("ttyUSB0"); }
    QString Second() const { return dir.filePath("ttyUSB1"); }
    QString Path(const char* pName) const { return dir.filePath(QString::fromUtf8(pName)); }

    QTemporaryDir dir;
};

struct SSameCase {
    QStringList ports;
    // The two ports reported; none when each port names its own device.
    std::optional<std::pair<int, int>> same;
};

// The device is compared, not the text: the mark, a link, another path to the node, or a path
// that leads nowhere yet named twice.
TEST_F(PortDevice, PortsThatNameOneDeviceAreFound) {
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
        SCOPED_TRACE(c.ports.join(u' ').toStdString());
        const auto found = FindPortsOfOneDevice(Std(c.ports));
        ASSERT_EQ(found.has_value(), c.same.has_value());
        if (found) {
            EXPECT_EQ(found->first, c.ports[c.same->first].toStdString());
            EXPECT_EQ(found->second, c.ports[c.same->second].toStdString());
        }
    }
}

TEST_F(PortDevice, EachDeviceStaysOnceUnderItsFirstName) {
    const QStringList ports{"COM:" + First(), Second(), Path("link to first"), First(),
                            "COM:" + Second()};
    EXPECT_EQ(PortsOfDistinctDevices(Std(ports)), Std({"COM:" + First(), Second()}));
}

}  // namespace
