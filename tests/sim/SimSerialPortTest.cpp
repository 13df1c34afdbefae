// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CDeviceSimulator.h"
#include "CSimDeviceSource.h"
#include "SimTestBytes.h"
#include "serial/CSerialPort.h"

namespace {

// Drives the program's own serial port class against simulated devices, from a ping and a version
// request to discovery after a restart and a complete Esc update. A test opens the port by the
// simulator's current name and tells it whether the device gives an echo. SendByte is then
// followed directly by the read of the answer, while after Write the caller reads the echo first.
constexpr uint32_t kBaudRate = 19200;
constexpr uint32_t kAnswerTimeoutMs = 500;
constexpr uint8_t kVersionBytes = 7;

// The program's own port against the simulator.
class SimSerialPortTest : public ::testing::Test {
protected:
    // The device source is static and outlives a test, yet it points to a simulator local to that
    // test. Resetting it here also covers a test that ended early on a failed ASSERT.
    void TearDown() override { CSerialPort::SetDeviceSource(nullptr); }

    // The order matters: the received byte is looked at only after both the send and the read have
    // succeeded.
    bool Ping(CSerialPort& port, uint8_t byAnswer) {
        return port.SendByte(0xD6) && port.ReadReply(1, kAnswerTimeoutMs) &&
               port.Received()[0] == byAnswer;
    }

    // On failure abyVersion is left as it was.
    bool ReadVersion(CSerialPort& port, Bytes& abyVersion) {
        if (!port.SendByte(0xD7) || !port.ReadReply(kVersionBytes, kAnswerTimeoutMs)) {
            return false;
        }
        abyVersion.assign(port.Received(), port.Received() + kVersionBytes);
        return true;
    }
};

TEST_F(SimSerialPortTest, EveryFamilyAnswersThroughTheProgramsPort) {
    // bNoEcho goes straight to Open, so it has to be true only for the family that gives no echo.
    const struct {
        ESimFamily eFamily;
        bool bNoEcho;
        uint8_t byPingAnswer;
    } kCases[] = {{ESimFamily::Esc, false, 0xD7},
                  {ESimFamily::Zoke, false, 0x02},
                  {ESimFamily::Orniii, true, 0xD7}};
    for (const auto& familyCase : kCases) {
        CDeviceSimulator sim(familyCase.eFamily);
        ASSERT_TRUE(sim.Start());
        CSerialPort port;
        ASSERT_TRUE(port.Open(sim.PortName().toStdString(), familyCase.bNoEcho, kBaudRate));
        EXPECT_TRUE(Ping(port, familyCase.byPingAnswer));
        Bytes abyVersion;
        EXPECT_TRUE(ReadVersion(port, abyVersion));
        EXPECT_EQ(abyVersion, VersionBytes(kDefaultSimVersion));
    }
}

TEST_F(SimSerialPortTest, AnUnplugFailsTheNextExchangeAtOnce) {
    CDeviceSimulator sim(ESimFamily::Esc);
    ASSERT_TRUE(sim.Start());
    CSerialPort port;
    ASSERT_TRUE(port.Open(sim.PortName().toStdString(), false, kBaudRate));
    ASSERT_TRUE(Ping(port, 0xD7));
    sim.Unplug();
    EXPECT_FALSE(Ping(port, 0xD7));
    // Ping could also fail through a timeout on the answer; this shows that sending itself is
    // refused.
    EXPECT_FALSE(port.SendByte(0xD6));
}

TEST_F(SimSerialPortTest, DiscoveryFollowsTheOrniiiDeviceToItsNewPort) {
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    options.nReenumerateDelayMs = 100;
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));

    std::vector<SSerInfo> before;
    CSerialPort::EnumUsbDevices(before);
    ASSERT_EQ(before, std::vector<SSerInfo>{*sim.Entry()});
    CSerialPort port;
    ASSERT_TRUE(port.Open(sim.PortName().toStdString(), true, kBaudRate));
    ASSERT_TRUE(port.SendByte(0xDC));
    ASSERT_TRUE(port.ReadReply(1, 200));
    EXPECT_EQ(port.Received()[0], 0x01);
    // The same port object is opened again below under the new name, so the old terminal is let go
    // first.
    port.Close();

    ASSERT_TRUE(sim.WaitUntil([&] { return sim.Generation() == 2 && sim.IsPresent(); }, 2000));
    std::vector<SSerInfo> after;
    CSerialPort::EnumUsbDevices(after);
    ASSERT_EQ(after, std::vector<SSerInfo>{*sim.Entry()});
    // The friendly name contains the port, so the new terminal alone makes the entries differ.
    EXPECT_NE(after, before);
    ASSERT_TRUE(port.Open(sim.PortName().toStdString(), true, kBaudRate));
    EXPECT_TRUE(Ping(port, 0xD7));
    // The 0xDC restart brought the device back in repair mode.
    EXPECT_TRUE(sim.InRepairMode());
}

TEST_F(SimSerialPortTest, AnEscUpdateThroughTheProgramsPort) {
    CDeviceSimulator sim(ESimFamily::Esc);
    ASSERT_TRUE(sim.Start());
    CSerialPort port;
    ASSERT_TRUE(port.Open(sim.PortName().toStdString(), false, kBaudRate));
    for (const auto& [byStep, byAnswer] : {std::pair{0x39, 0x61}, std::pair{0x31, 0x01}}) {
        ASSERT_TRUE(port.SendByte(byStep));
        ASSERT_TRUE(port.ReadReply(1, 1000));
        EXPECT_EQ(port.Received()[0], byAnswer);
    }
    Bytes abyLongest(128, 0xA5);
    abyLongest[0] = 0x3A;
    // Lengths of 3, 1 and 128 bytes, all within the uint8_t that Write and ReadReply take.
    const Bytes abyFrames[] = {{0x3A, 0x1A, 0x2B}, {0x3A}, abyLongest};
    for (const Bytes& abyFrame : abyFrames) {
        ASSERT_TRUE(port.Write(abyFrame.data(), static_cast<uint8_t>(abyFrame.size())));
        // This first read takes the echo of the whole frame. Without it, the next read would
        // return 0x3A instead of the acknowledgement.
        ASSERT_TRUE(port.ReadReply(static_cast<uint8_t>(abyFrame.size()), 2000));
        ASSERT_TRUE(port.ReadReply(1, 2000));
        EXPECT_EQ(port.Received()[0], 0x01);
    }
    const std::vector<SFrameRecord> frames = sim.Frames();
    ASSERT_EQ(frames.size(), std::size(abyFrames));
    for (size_t i = 0; i < frames.size(); ++i) {
        // Compares the whole frames, so a byte lost or joined to its neighbour would show even
        // though each was acknowledged.
        EXPECT_EQ(frames[i].abyBytes, abyFrames[i]);
    }
}

}  // namespace
