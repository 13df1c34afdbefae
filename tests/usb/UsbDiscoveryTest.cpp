// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CliProcess.h"
#include "SimProtocolBytes.h"
#include "UsbRig.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One family as the CLI should report it. pFits is the first column of the listing, and it reads
// "esc,zoke" for both Esc and Zoke because a port of that kind fits either family.
struct SDiscoveryRow {
    ESimFamily eFamily;
    const char* pFits;
    const char* pNodePrefix;
    const char* pProduct;
};

// Beside each device a decoy of the same kind of port but another identity.
constexpr uint16_t kDecoyVendorId = 0x0483;
// One above the product id 0x5740 that UsbUdevRuleTest uses for ORNIII, under the same vendor, so
// a match on the vendor alone would list the decoy too.
constexpr uint16_t kDecoyProductId = 0x5741;

class UsbDiscoveryTest : public testing::TestWithParam<SDiscoveryRow> {};

TEST_P(UsbDiscoveryTest, ListsTheDeviceAloneAndReadsItsVersionWithoutTouchingTheDecoy) {
    const SDiscoveryRow& row = GetParam();
    const int nSerial = NextUsbSerial();
    const auto sim = MakeUsbSimulator(row.eFamily, nSerial);
    ASSERT_TRUE(sim->Start());
    const int nDecoySerial = NextUsbSerial();
    const auto decoy = PlugDecoy(kDecoyVendorId, kDecoyProductId, nDecoySerial);
    ASSERT_NE(decoy, nullptr);
    const QString strNode = WaitForHostNode(nSerial);
    ASSERT_TRUE(strNode.startsWith(row.pNodePrefix)) << strNode.toStdString();
    // The decoy needs its node before the CLI runs; otherwise its absence from the list would
    // prove nothing.
    ASSERT_FALSE(WaitForHostNode(nDecoySerial).isEmpty());

    const SCliResult list = RunCli({"list"}, QString());
    EXPECT_EQ(list.nExitCode, 0);
    // The port stands first in the friendly name, both as the system names it.
    EXPECT_EQ(
        list.strOut.toStdString(),
        QStringLiteral("%1\t%2\t(%2) %3\n").arg(row.pFits, strNode, row.pProduct).toStdString());

    // No --port is given, so the CLI has to choose the right port itself while the decoy is
    // present.
    const SCliResult version = RunCli({"version", "--family", FamilyArgument(row.eFamily)}, {});
    EXPECT_EQ(version.nExitCode, 0) << version.strErr.toStdString();
    // The newlines on both sides require the version to be a line of its own.
    EXPECT_TRUE(version.strOut.contains("\n01.02.0A.05\n")) << version.strOut.toStdString();
    EXPECT_EQ(sim->Received(), (Bytes{kSimPingByte, kSimVersionRequestByte}));

    uint8_t abyDecoy[16];
    // Zero bytes at the decoy's end show that neither command wrote to it.
    EXPECT_EQ(decoy->ReadSome(abyDecoy, sizeof abyDecoy), 0u);
}

INSTANTIATE_TEST_SUITE_P(Families, UsbDiscoveryTest,
                         testing::Values(SDiscoveryRow{ESimFamily::Esc, "esc,zoke", "/dev/ttyUSB",
                                                       "Kelvoran Simulated Adapter"},
                                         SDiscoveryRow{ESimFamily::Zoke, "esc,zoke", "/dev/ttyUSB",
                                                       "Kelvoran Simulated Adapter"},
                                         SDiscoveryRow{ESimFamily::Orniii, "orniii", "/dev/ttyACM",
                                                       "Kelvoran Simulated ORNIII Port"}),
                         [](const testing::TestParamInfo<SDiscoveryRow>& info) {
                             // The family name becomes the test's suffix, so it must be unique
                             // among the rows and hold only letters, digits or underscores.
                             return FamilyArgument(info.param.eFamily).toStdString();
                         });

}  // namespace
