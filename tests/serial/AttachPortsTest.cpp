// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <termios.h>
#include <string>
#include <vector>

#include <array>
#include <memory>

#include "CMemoryDeviceSource.h"
#include "CPtyPeer.h"
#include "CRecordingHost.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "serial/DeviceEntryRules.h"

namespace {
const std::string kEscZokPath = std::string("\\\\?\\usb#vid_10c4&pid_ea60#0001#{a5dcbf10}");
const std::string kEscZokPath2 = std::string("\\\\?\\usb#vid_10c8&pid_ea61#0002#{a5dcbf10}");
const std::string kOrniiiPath = std::string("\\\\?\\usb#VID_0483&PID_5740#0003#{a5dcbf10}");
const std::string kOrniiiLowerPath = std::string("\\\\?\\usb#vid_0483&pid_5740#0004#{a5dcbf10}");
const std::string kOtherPath = std::string("\\\\?\\usb#vid_1234&pid_5678#0005#{a5dcbf10}");
constexpr int kNone = -1;
constexpr int kPeerCount = 2;

enum class ERoutine { UsbAdapter, OrniiiPort };

// A device list in which "%0" and "%1" stand for the port names of the two pty peers.
struct SAttachCase {
    const char* pszName;
    ERoutine routine;
    std::vector<SSerInfo> devices;
    int nOpenedPeer;
    int nHeldPeer = kNone;
};

const SAttachCase kCases[] = {
    {"AdapterFirstIdentity", ERoutine::UsbAdapter, {{kEscZokPath, "Bridge (%0)"}}, 0},
    {"AdapterSecondIdentity", ERoutine::UsbAdapter, {{kEscZokPath2, "Bridge (%1)"}}, 1},
    {"AdapterIdentityInCapitalsDoesNotMatch",
     ERoutine::UsbAdapter,
     {{"\\\\?\\USB#VID_10C4&PID_EA60#0001#{A5DCBF10}", "Bridge (%0)"}},
     kNone},
    {"AdapterIdentityAtTheVeryStartDoesNotMatch",
     ERoutine::UsbAdapter,
     {{"vid_10c4&pid_ea60#0001", "Bridge (%0)"}},
     kNone},
    {"AdapterIgnoresAnOrniiiPort", ERoutine::UsbAdapter, {{kOrniiiPath, "Port (%0)"}}, kNone},
    {"AdapterTakesTheFirstOfTwo",
     ERoutine::UsbAdapter,
     {{kOtherPath, "Other (%1)"}, {kEscZokPath, "Bridge (%0)"}, {kEscZokPath2, "Bridge (%1)"}},
     0},
    {"AdapterWithComBeforeThePortIsNotOpened",
     ERoutine::UsbAdapter,
     {{kEscZokPath, "XCOM Bridge (%0)"}},
     kNone},
    {"AdapterWithoutClosingMarkTriesTheNext",
     ERoutine::UsbAdapter,
     {{kEscZokPath, "Bridge (%0"}, {kEscZokPath2, "Bridge (%1)"}},
     1},
    {"AdapterHeldByAnotherOpenerIsSkipped",
     ERoutine::UsbAdapter,
     {{kEscZokPath, "Bridge (%0)"}, {kEscZokPath2, "Bridge (%1)"}},
     1,
     0},
    {"AdapterOnAPortThatDoesNotExistFails",
     ERoutine::UsbAdapter,
     {{kEscZokPath, "Bridge (COM4)"}},
     kNone},
    {"OrniiiInCapitals", ERoutine::OrniiiPort, {{kOrniiiPath, "Port (%0)"}}, 0},
    {"OrniiiInAnyCase", ERoutine::OrniiiPort, {{kOrniiiLowerPath, "Port (%1)"}}, 1},
    {"OrniiiIdentityAtTheVeryStartDoesNotMatch",
     ERoutine::OrniiiPort,
     {{"VID_0483&PID_5740#0003", "Port (%0)"}},
     kNone},
    {"OrniiiIgnoresAnAdapter",
     ERoutine::OrniiiPort,
     {{kEscZokPath, "Bridge (%0)"}, {kEscZokPath2, "Bridge (%1)"}},
     kNone},
    {"OrniiiFindsThePortAfterComInTheName",
     ERoutine::OrniiiPort,
     {{kOrniiiPath, "XCOM Bridge (%0)"}},
     0},
    {"OrniiiPassesOverANameWithoutPort",
     ERoutine::OrniiiPort,
     {{kOrniiiPath, "Port"},
      {kOrniiiPath, "Port %0)"},
      {kOrniiiPath, "Port (%0"},
      {kOrniiiLowerPath, "Port (%1)"}},
     1},
    {"OrniiiHeldByAnotherOpenerIsSkipped",
     ERoutine::OrniiiPort,
     {{kOrniiiPath, "Port (%0)"}, {kOrniiiLowerPath, "Port (%1)"}},
     1,
     0},
};

void PrintTo(const SAttachCase& attachCase, std::ostream* os) {
    *os << attachCase.pszName;
}

std::vector<SSerInfo> WithPortNames(std::vector<SSerInfo> devices,
                                    const std::array<CPtyPeer, kPeerCount>& peers) {
    for (SSerInfo& info : devices) {
        for (int i = 0; i < kPeerCount; ++i) {
            const std::string strMark = "%" + std::to_string(i);
            if (const size_t nAt = info.strFriendlyName.find(strMark); nAt != std::string::npos) {
                info.strFriendlyName.replace(nAt, strMark.size(), peers[i].PortName());
            }
        }
    }
    return devices;
}

// The peer that hears a byte written through the port, or kNone.
int PeerBehind(CSerialPort& port, std::array<CPtyPeer, kPeerCount>& peers) {
    const uint8_t byProbe = 0xA5;
    if (!port.Write(&byProbe, 1)) {
        return kNone;
    }
    for (int i = 0; i < kPeerCount; ++i) {
        if (peers[i].Receive(100) == std::string("\xA5")) {
            return i;
        }
    }
    return kNone;
}

class AttachFixture {
public:
    AttachFixture() : dlg(host) {
        CSerialPort::SetDeviceSource(source);
        SetUpController(dlg, {.rcLamps = SRect{10, 20, 110, 60}});
    }
    ~AttachFixture() { CSerialPort::SetDeviceSource(nullptr); }

    bool Attach(ERoutine routine) {
        return routine == ERoutine::UsbAdapter ? dlg.AttachUsbAdapter() : dlg.AttachOrniiiPort();
    }

    std::array<CPtyPeer, kPeerCount> peers;
    std::shared_ptr<CMemoryDeviceSource> source = std::make_shared<CMemoryDeviceSource>();
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg;
};

class AttachCase : public testing::TestWithParam<SAttachCase> {};

TEST_P(AttachCase, OpensTheRightPort) {
    const SAttachCase& c = GetParam();
    AttachFixture f;
    const std::vector<SSerInfo> devices = WithPortNames(c.devices, f.peers);
    f.source->SetDevices(devices);
    CSerialPort holder;
    if (c.nHeldPeer != kNone) {
        ASSERT_TRUE(holder.Open(f.peers[c.nHeldPeer].PortName(), false, 19200));
    }
    SetUpController(f.dlg, {.ports = std::vector<SSerInfo>{{"stale", "Stale (COM9)"}}});

    EXPECT_EQ(f.Attach(c.routine), c.nOpenedPeer != kNone);
    EXPECT_EQ(f.dlg.Port().ListedDevices(), devices);
    EXPECT_EQ(f.dlg.Port().IsOpen(), c.nOpenedPeer != kNone);
    if (c.nOpenedPeer == kNone) {
        EXPECT_TRUE(f.host.invalidated.empty());
        return;
    }
    EXPECT_EQ(f.dlg.Port().NoEcho(), c.routine == ERoutine::OrniiiPort);
    EXPECT_EQ(PeerBehind(ControllerPort(f.dlg), f.peers), c.nOpenedPeer);
    const std::vector<SRect> expectedInvalid = c.routine == ERoutine::UsbAdapter
                                                   ? std::vector<SRect>{f.dlg.LampsRect()}
                                                   : std::vector<SRect>{};
    EXPECT_EQ(f.host.invalidated, expectedInvalid);
}

INSTANTIATE_TEST_SUITE_P(Rules, AttachCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SAttachCase>& info) {
                             return std::string(info.param.pszName);
                         });

TEST(AttachPorts, AdapterOpensAtTheDialogsBaudRateAndOrniiiAt19200) {
    AttachFixture f;
    SetUpController(f.dlg, {.nBaudRate = 9600});
    f.source->SetDevices(
        WithPortNames({{kEscZokPath, "Bridge (%0)"}, {kOrniiiPath, "Port (%1)"}}, f.peers));
    ASSERT_TRUE(f.dlg.AttachUsbAdapter());
    const termios adapterLine = f.peers[0].LineSettings();
    EXPECT_EQ(cfgetospeed(&adapterLine), speed_t(B9600));
    ControllerPort(f.dlg).Close();
    ASSERT_TRUE(f.dlg.AttachOrniiiPort());
    const termios orniiiLine = f.peers[1].LineSettings();
    EXPECT_EQ(cfgetospeed(&orniiiLine), speed_t(B19200));
}

TEST(AttachPorts, AnOpenPortStaysAsItWasButTakesTheRoutinesEchoFlag) {
    AttachFixture f;
    ASSERT_TRUE(ControllerPort(f.dlg).Open(f.peers[1].PortName(), true, 19200));
    const std::vector<SSerInfo> devices = WithPortNames({{kEscZokPath, "Bridge (%0)"}}, f.peers);
    f.source->SetDevices(devices);
    EXPECT_FALSE(f.dlg.AttachUsbAdapter());
    EXPECT_TRUE(f.dlg.Port().IsOpen());
    EXPECT_FALSE(f.dlg.Port().NoEcho());
    EXPECT_EQ(f.dlg.Port().ListedDevices(), devices);
    EXPECT_EQ(PeerBehind(ControllerPort(f.dlg), f.peers), 1);
    EXPECT_TRUE(f.host.invalidated.empty());

    f.source->SetDevices(WithPortNames({{kOrniiiPath, "Port (%0)"}}, f.peers));
    EXPECT_FALSE(f.dlg.AttachOrniiiPort());
    EXPECT_TRUE(f.dlg.Port().NoEcho());
    EXPECT_EQ(PeerBehind(ControllerPort(f.dlg), f.peers), 1);
}

// Product strings holding "COM" as the system lists them: both routines still open the port.
TEST(AttachPorts, SystemEntriesAttachWhateverTheProductStringHolds) {
    for (const char* pszProduct : {"XCOM Bridge", "COM Port", "", "Bridge (COM9)"}) {
        SCOPED_TRACE(pszProduct);
        AttachFixture f;
        f.source->SetDevices(
            {FormatSystemDevice(0x10C4, 0xEA60, "0001", pszProduct, f.peers[0].PortName()),
             FormatSystemDevice(0x0483, 0x5740, "0003", pszProduct, f.peers[1].PortName())});
        ASSERT_TRUE(f.dlg.AttachUsbAdapter());
        EXPECT_EQ(PeerBehind(ControllerPort(f.dlg), f.peers), 0);
        ControllerPort(f.dlg).Close();
        ASSERT_TRUE(f.dlg.AttachOrniiiPort());
        EXPECT_EQ(PeerBehind(ControllerPort(f.dlg), f.peers), 1);
    }
}

// What the command line reports as the attached port: the name opened and the entry it came from.
TEST(AttachPorts, TheAttachedPortIsTheOneOpenedUntilItCloses) {
    for (const ERoutine routine : {ERoutine::UsbAdapter, ERoutine::OrniiiPort}) {
        SCOPED_TRACE(routine == ERoutine::UsbAdapter ? "adapter" : "orniii");
        AttachFixture f;
        const std::vector<SSerInfo> devices = WithPortNames(
            {{kOtherPath, "Other (%0)"}, {kEscZokPath, "Bridge (%1)"}, {kOrniiiPath, "Port (%1)"}},
            f.peers);
        f.source->SetDevices(devices);
        EXPECT_EQ(f.dlg.AttachedPort(), nullptr);
        ASSERT_TRUE(f.Attach(routine));
        const SAttachedPort* pAttached = f.dlg.AttachedPort();
        ASSERT_NE(pAttached, nullptr);
        EXPECT_EQ(pAttached->strPortName, f.peers[1].PortName());
        EXPECT_EQ(pAttached->entry, devices[routine == ERoutine::UsbAdapter ? 1 : 2]);
        EXPECT_EQ(PeerBehind(ControllerPort(f.dlg), f.peers), 1);
        ControllerPort(f.dlg).Close();
        EXPECT_EQ(f.dlg.AttachedPort(), nullptr);
    }
}

TEST(AttachPorts, WithoutAMatchBothFailAndKeepEveryListedDevice) {
    AttachFixture f;
    const std::vector<SSerInfo> devices = {{kOtherPath, "Other (COM3)"},
                                           {kOtherPath, "Another (COM4)"}};
    f.source->SetDevices(devices);
    SetUpController(f.dlg, {.bNoEcho = true});
    EXPECT_FALSE(f.dlg.AttachUsbAdapter());
    EXPECT_EQ(f.dlg.Port().ListedDevices(), devices);
    EXPECT_TRUE(f.dlg.Port().NoEcho());
    EXPECT_FALSE(f.dlg.AttachOrniiiPort());
    EXPECT_EQ(f.dlg.Port().ListedDevices(), devices);
    EXPECT_FALSE(f.dlg.Port().IsOpen());

    f.source->SetDevices({});
    EXPECT_FALSE(f.dlg.AttachUsbAdapter());
    EXPECT_TRUE(f.dlg.Port().ListedDevices().empty());
}
}  // namespace
