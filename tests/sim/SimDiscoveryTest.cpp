// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "CDeviceListFile.h"
#include "CDeviceSimulator.h"
#include "CPtyClient.h"
#include "CSimDeviceSource.h"
#include "SimTestBytes.h"
#include "serial/CDeviceListFileSource.h"
#include "serial/UsbLocationRules.h"

namespace {

// Checks how a simulated device becomes visible to discovery, first through its line in a shared
// list file and then through a source that asks the simulators directly. The fixture gives each
// test a path in a fresh temporary directory, and the tests compare the whole text of the file
// with LineOf for the current entry, so order and foreign lines count too. A file that cannot be
// opened reads as empty text, so ReadText alone does not tell a missing file from an empty one.
QString ReadText(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces the whole content, since WriteOnly truncates. A failed ASSERT leaves only this helper;
// the calling test goes on.
void WriteText(const QString& strPath, const QString& strText) {
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(strText.toUtf8());
}

// Has to match the simulator's line byte for byte, with tabs between the fields and a newline at
// the end.
QString LineOf(const SSerInfo& entry) {
    return QString::fromStdString(entry.strDevicePath + "\t" + entry.strFriendlyName + "\t" +
                                  FormatUsbLocation(entry.location) + "\n");
}

// Foreign content that has to survive unchanged: a comment, and an entry with no third field.
const QString kOtherLines = QStringLiteral(
    "# devices of the bench\n"
    "\\\\?\\usb#vid_1234&pid_0001#X#{g}\tOther Port (COM:/dev/ttyUSB9)\n");

class SimListFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    SSimOptions OptionsFor(ESimFamily eFamily) const {
        SSimOptions options;
        options.eFamily = eFamily;
        options.strListFile = m_strList;
        // Long enough for a test to catch the file while the line is gone, short enough to keep
        // the wait for the comeback small.
        options.nReenumerateDelayMs = 100;
        return options;
    }

    QTemporaryDir m_dir;
    // Built from m_dir, so it must be declared after it. The file itself does not exist until
    // something writes it.
    QString m_strList = m_dir.filePath("devices.txt");
};

TEST_F(SimListFileTest, AddsItsLineBehindTheOthersAndRemovesItOnStop) {
    WriteText(m_strList, kOtherLines);
    CDeviceSimulator sim(OptionsFor(ESimFamily::Esc));
    ASSERT_TRUE(sim.Start());
    EXPECT_EQ(ReadText(m_strList), kOtherLines + LineOf(*sim.Entry()));
    sim.Stop();
    EXPECT_EQ(ReadText(m_strList), kOtherLines);
}

TEST_F(SimListFileTest, ProgramsReaderFindsTheEntryAndNoneOnceUnplugged) {
    CDeviceSimulator sim(OptionsFor(ESimFamily::Zoke));
    ASSERT_TRUE(sim.Start());
    // One source object is asked three times, so it has to read the file anew on each call.
    const CDeviceListFileSource source(m_strList.toStdString());
    EXPECT_EQ(source.ListDevices(), std::vector<SSerInfo>{*sim.Entry()});
    sim.Unplug();
    EXPECT_TRUE(source.ListDevices().empty());
    ASSERT_TRUE(sim.Plug());
    EXPECT_EQ(source.ListDevices(), std::vector<SSerInfo>{*sim.Entry()});
}

TEST_F(SimListFileTest, ReenumerationTakesTheLineAwayAndBringsItBackWithTheNewPort) {
    WriteText(m_strList, kOtherLines);
    CDeviceSimulator sim(OptionsFor(ESimFamily::Orniii));
    ASSERT_TRUE(sim.Start());
    const QString strTail = QStringLiteral("# added later\n");
    // Text added while the device runs must survive as well, so the simulator cannot put back a
    // copy it took at the start.
    WriteText(m_strList, ReadText(m_strList) + strTail);
    const QString strFirstPort = sim.PortName();
    CPtyClient client;
    ASSERT_TRUE(client.Open(sim.SlavePath()));
    const QString strDevicePath = QString::fromStdString(sim.Entry()->strDevicePath);
    ASSERT_EQ(client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    // Generation 1 together with the absent line pins the moment between leaving and coming back.
    EXPECT_TRUE(sim.WaitUntil(
        [&] { return !ReadText(m_strList).contains(strDevicePath) && sim.Generation() == 1; },
        kReplyWaitMs));
    // The file is read straight after this wait, so the line must be in place by the time the
    // device counts as present.
    ASSERT_TRUE(
        sim.WaitUntil([&] { return sim.Generation() == 2 && sim.IsPresent(); }, kReplyWaitMs));
    EXPECT_NE(sim.PortName(), strFirstPort);
    // Gone while away, so back at the end.
    EXPECT_EQ(ReadText(m_strList), kOtherLines + strTail + LineOf(*sim.Entry()));
}

TEST_F(SimListFileTest, TwoDevicesShareOneFile) {
    CDeviceSimulator esc(OptionsFor(ESimFamily::Esc));
    CDeviceSimulator orniii(OptionsFor(ESimFamily::Orniii));
    ASSERT_TRUE(esc.Start());
    ASSERT_TRUE(orniii.Start());
    EXPECT_EQ(ReadText(m_strList), LineOf(*esc.Entry()) + LineOf(*orniii.Entry()));
    esc.Stop();
    EXPECT_EQ(ReadText(m_strList), LineOf(*orniii.Entry()));
}

TEST_F(SimListFileTest, RemovingFromAMissingFileCreatesNothing) {
    CDeviceListFile file(m_strList);
    // Nothing to remove counts as success, and the call must not leave an empty file behind.
    EXPECT_TRUE(file.RemoveEntry("\\\\?\\usb#vid_10c4&pid_ea60#KSIM1#{x}"));
    EXPECT_FALSE(QFile::exists(m_strList));
}

// A device nobody could find through its list is not started.
TEST_F(SimListFileTest, StartFailsWhenTheEntryCannotBeWritten) {
    SSimOptions options = OptionsFor(ESimFamily::Esc);
    // The directory "missing" is never created, so opening the file fails with ENOENT.
    options.strListFile = m_dir.filePath("missing/devices.txt");
    CDeviceSimulator sim(options);
    EXPECT_FALSE(sim.Start());
    EXPECT_FALSE(sim.IsRunning());
    EXPECT_FALSE(sim.IsPresent());
    ASSERT_TRUE(sim.ListFileFault());
    EXPECT_EQ(sim.ListFileFault()->eKind, EListFault::System);
    EXPECT_EQ(sim.ListFileFault()->nError, ENOENT);
}

TEST(SimDeviceSourceTest, ListsThePresentDevicesLiveAfterTheFixedOnes) {
    const SSerInfo fixed{"\\\\?\\usb#vid_1234&pid_0001#X#{g}", "Other (COM:/dev/null)"};
    // Held by pointer so that the test can destroy it before the source; the last check expects it
    // to drop out of the listing.
    auto esc = std::make_unique<CDeviceSimulator>(ESimFamily::Esc);
    CDeviceSimulator zoke(ESimFamily::Zoke);
    CSimDeviceSource source{esc.get(), &zoke};
    source.AddFixed(fixed);
    EXPECT_EQ(source.ListDevices(), std::vector<SSerInfo>{fixed});

    ASSERT_TRUE(esc->Start());
    ASSERT_TRUE(zoke.Start());
    // Fixed entries come first, then the devices in the order given to the constructor.
    EXPECT_EQ(source.ListDevices(), (std::vector<SSerInfo>{fixed, *esc->Entry(), *zoke.Entry()}));
    EXPECT_NE(esc->Entry()->strDevicePath, zoke.Entry()->strDevicePath);

    zoke.Unplug();
    EXPECT_EQ(source.ListDevices(), (std::vector<SSerInfo>{fixed, *esc->Entry()}));
    esc.reset();
    EXPECT_EQ(source.ListDevices(), std::vector<SSerInfo>{fixed});
}

}  // namespace
