// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <string>
#include <vector>

#include <atomic>
#include <thread>

#include "CControllerRig.h"
#include "CPseudoTerminal.h"
#include "ControllerSetUp.h"
#include "common/ControlIds.h"
#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"

namespace {

struct SVersionRow {
    const char* szName;
    SVersionBytes abyReply;
    const char* szText;
};

const SVersionRow kRows[] = {
    {"Plain", {0x01, 0x02, 0x0A, 0x05, 0x11, 0x22, 0x33}, "01.02.0A.05"},
    {"Byte3Of123", {0x01, 0x02, 0x0A, 123, 0, 0, 0}, "01.02.0A.123"},
    {"FirstFF", {0xFF, 0x02, 0x0A, 0x05, 0, 0, 0}, "FF.02.0A.05"},
    {"AllZero", {0, 0, 0, 0, 0, 0, 0}, "00.00.00.00"},
    {"Byte3Of7", {0x01, 0x02, 0x0A, 7, 0, 0, 0}, "01.02.0A.07"},
};

// An ESC device with its adapter attached, ready for a query.
class VersionQuery : public testing::Test {
protected:
    void SetUp() override {
        rig.Plug(ESimFamily::Esc);
        rig.Select(ESimFamily::Esc);
        rig.Tick();
        ASSERT_TRUE(rig.dlg.Port().IsOpen());
    }
    CControllerRig rig;
};

void PrintTo(const SVersionRow& row, std::ostream* os) {
    *os << row.szName;
}

class VersionQueryTable : public VersionQuery, public testing::WithParamInterface<SVersionRow> {};

TEST_P(VersionQueryTable, StoresTheSevenBytesAndShowsThem) {
    const SVersionRow& row = GetParam();
    rig.sim->SetVersion(row.abyReply);
    rig.Prepare({.abyVersion = {{0, 0, 0, 0, 0, 0, 0, 0x5A}}});

    ASSERT_TRUE(rig.dlg.QueryFirmwareVersion());

    EXPECT_EQ(rig.VersionText(), std::string(row.szText));
    for (size_t n = 0; n < row.abyReply.size(); ++n) {
        EXPECT_EQ(rig.dlg.Version()[n], row.abyReply[n]) << "byte " << n;
    }
    EXPECT_EQ(rig.dlg.Version()[7], 0x5A) << "the eighth byte is left alone";
}

INSTANTIATE_TEST_SUITE_P(Table, VersionQueryTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SVersionRow>& info) {
                             return std::string(info.param.szName);
                         });

TEST_F(VersionQuery, SixBytesFailAndLeaveTheVersionAsItWas) {
    ASSERT_TRUE(rig.dlg.QueryFirmwareVersion());
    rig.sim->SetVersion({0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09});
    rig.sim->SetFaultPlan(
        SFaultPlan{}.Add(SFaultPlan::ShortReplyAt(ESimStep::Version, kVersionReplyBytes - 1)));
    rig.host.ClearLog();

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(rig.dlg.QueryFirmwareVersion());
    const qint64 nElapsedMs = clock.elapsed();

    EXPECT_GE(nElapsedMs, kVersionReplyTimeoutMs);
    EXPECT_LE(nElapsedMs, kVersionReplyTimeoutMs + kWaitMarginMs);
    EXPECT_TRUE(rig.host.History(IDC_FIRMWARE_VERSION).empty());
    EXPECT_EQ(rig.VersionText(), kSimVersionText);
    for (size_t n = 0; n < kDefaultSimVersion.size(); ++n) {
        EXPECT_EQ(rig.dlg.Version()[n], kDefaultSimVersion[n]) << "byte " << n;
    }
}

TEST_F(VersionQuery, AMissingEchoFailsAfterTheEchoLimit) {
    ASSERT_TRUE(rig.dlg.QueryFirmwareVersion());
    rig.sim->SetFaultPlan(SFaultPlan{}
                              .Add(SFaultPlan::NoEchoAt(ESimStep::Version))
                              .Add(SFaultPlan::SilenceAt(ESimStep::Version)));
    rig.host.ClearLog();

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(rig.dlg.QueryFirmwareVersion());
    const qint64 nElapsedMs = clock.elapsed();

    EXPECT_GE(nElapsedMs, CSerialPort::kEchoTimeoutMs);
    EXPECT_LE(nElapsedMs, CSerialPort::kEchoTimeoutMs + kWaitMarginMs);
    EXPECT_TRUE(rig.host.History(IDC_FIRMWARE_VERSION).empty());
}

// The reply byte read in place of the echo leaves the reply one byte short.
TEST_F(VersionQuery, AReplyWithoutItsEchoFails) {
    ASSERT_TRUE(rig.dlg.QueryFirmwareVersion());
    rig.sim->SetVersion({0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09});
    rig.sim->SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::NoEchoAt(ESimStep::Version)));

    EXPECT_FALSE(rig.dlg.QueryFirmwareVersion());
    EXPECT_EQ(rig.VersionText(), kSimVersionText);
    EXPECT_EQ(rig.dlg.Version()[0], kDefaultSimVersion[0]);
}

TEST_F(VersionQuery, AClosedPortFailsAtOnceAndChangesNothing) {
    ControllerPort(rig.dlg).Close();
    rig.host.ClearLog();

    EXPECT_FALSE(rig.dlg.QueryFirmwareVersion());
    EXPECT_TRUE(rig.host.textHistory.empty());
    EXPECT_EQ(rig.dlg.Version()[0], 0);
}

// A plain terminal peer that answers the version request with eight bytes and no echo.
TEST(VersionQueryLongReply, EightBytesTakeTheFirstSevenAndLeaveTheRestQueued) {
    CPseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    ASSERT_TRUE(ControllerPort(dlg).Open(std::string("COM:") + std::string(terminal.SlavePath()),
                                         true, 19200));
    const uint8_t abyReply[8] = {0x03, 0x04, 0x0B, 0x11, 0x21, 0x22, 0x23, 0x99};
    std::atomic<bool> bStop = false;
    std::thread peer([&] {
        while (!bStop) {
            uint8_t byRequest = 0;
            if (terminal.ReadSome(&byRequest, 1) == 1 && byRequest == kVersionRequestByte) {
                terminal.WriteSome(abyReply, sizeof abyReply);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    const bool bRead = dlg.QueryFirmwareVersion();
    bStop = true;
    peer.join();

    ASSERT_TRUE(bRead);
    EXPECT_EQ(host.GetDlgItemText(IDC_FIRMWARE_VERSION), std::string("03.04.0B.17"));
    for (size_t n = 0; n < 7; ++n) {
        EXPECT_EQ(dlg.Version()[n], abyReply[n]) << "byte " << n;
    }
    EXPECT_EQ(dlg.Version()[7], 0);
    uint8_t byRest = 0;
    ASSERT_TRUE(ControllerPort(dlg).Read(&byRest, 1, 500));
    EXPECT_EQ(byRest, 0x99);
}

}  // namespace
