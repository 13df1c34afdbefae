// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "UsbRig.h"

namespace {

// Plugs an ACM gadget under several USB identities and checks which of them the installed udev
// rule marks. The test waits for the host's node before it reads the properties, because the links
// it waits for are udev's own work. Each row says whether both marks, the seat tag and the
// ModemManager exclusion, must be there or both be missing.
struct SRuleRow {
    const char* pName;
    uint16_t nVendorId;
    uint16_t nProductId;
    bool bMarked;
};

class UsbUdevRuleTest : public testing::TestWithParam<SRuleRow> {};

// The shipped rule, installed in the guest, matches on the USB device above the tty whatever
// driver serves it.
TEST_P(UsbUdevRuleTest, TagsTheThreeIdentitiesForTheSeatAndKeepsModemManagerAway) {
    const SRuleRow& row = GetParam();
    const int nSerial = NextUsbSerial();
    const auto device = PlugDecoy(row.nVendorId, row.nProductId, nSerial);
    ASSERT_NE(device, nullptr);
    const QString strNode = WaitForHostNode(nSerial);
    ASSERT_FALSE(strNode.isEmpty());

    const auto properties = UdevProperties(strNode);
    const auto tags = properties.find("TAGS");
    const auto ignore = properties.find("ID_MM_DEVICE_IGNORE");
    // TAGS is a list separated by colons, so the colons on both sides match the whole tag and not
    // part of a longer one.
    const bool bTagged = tags != properties.end() && tags->second.contains(":uaccess:");
    const bool bIgnored = ignore != properties.end() && ignore->second == "1";
    EXPECT_EQ(bTagged, row.bMarked);
    EXPECT_EQ(bIgnored, row.bMarked);
}

// The last two rows each differ from a marked one in a single id, Decoy in the product and
// OtherVendorSameProduct in the vendor, so a rule that matches on one id alone fails.
INSTANTIATE_TEST_SUITE_P(Identities, UsbUdevRuleTest,
                         testing::Values(SRuleRow{"EscZokAdapter", 0x10c4, 0xea60, true},
                                         SRuleRow{"SecondAdapter", 0x10c8, 0xea61, true},
                                         SRuleRow{"Orniii", 0x0483, 0x5740, true},
                                         SRuleRow{"Decoy", 0x0483, 0x5741, false},
                                         SRuleRow{"OtherVendorSameProduct", 0x10c5, 0xea60, false}),
                         [](const testing::TestParamInfo<SRuleRow>& info) {
                             return std::string(info.param.pName);
                         });

}  // namespace
