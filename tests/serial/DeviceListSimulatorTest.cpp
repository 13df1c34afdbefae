// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTempFolder.h"

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"

namespace {
constexpr uint32_t kAnswerTimeoutMs = 500;

struct SFamilyCase {
    const char* pszName;
    ESimFamily eFamily;
    uint8_t byPingAnswer;
};

const SFamilyCase kFamilies[] = {
    {"Esc", ESimFamily::Esc, 0xD7},
    {"Zoke", ESimFamily::Zoke, 0x02},
    {"Orniii", ESimFamily::Orniii, 0xD7},
};

void PrintTo(const SFamilyCase& familyCase, std::ostream* os) {
    *os << familyCase.pszName;
}

class ThroughTheListFile : public testing::TestWithParam<SFamilyCase> {};

// The way a person tries the program: the simulator names its device in the file that
// KELVORAN_DEVICE_LIST points at, and the attach routine finds and opens it there.
TEST_P(ThroughTheListFile, TheFamilysRoutineAttachesAndThePingIsAnswered) {
    CTempFolder dir;
    const std::string strList = dir.FilePath("devices");
    SSimOptions options;
    options.eFamily = GetParam().eFamily;
    options.strListFile = QString::fromStdString(strList);
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    setenv("KELVORAN_DEVICE_LIST", strList.c_str(), 1);

    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    const bool bOrniii = GetParam().eFamily == ESimFamily::Orniii;
    EXPECT_FALSE(bOrniii ? dlg.AttachUsbAdapter() : dlg.AttachOrniiiPort());
    ASSERT_TRUE(bOrniii ? dlg.AttachOrniiiPort() : dlg.AttachUsbAdapter());
    ASSERT_TRUE(sim.Entry().has_value());
    EXPECT_EQ(dlg.Port().ListedDevices(), std::vector<SSerInfo>{*sim.Entry()});

    ASSERT_TRUE(ControllerPort(dlg).SendByte(0xD6));
    if (!bOrniii) {
        EXPECT_EQ(ControllerPort(dlg).Received()[0], 0xD6);
    }
    ASSERT_TRUE(ControllerPort(dlg).ReadReply(1, kAnswerTimeoutMs));
    EXPECT_EQ(ControllerPort(dlg).Received()[0], GetParam().byPingAnswer);
    unsetenv("KELVORAN_DEVICE_LIST");
}

INSTANTIATE_TEST_SUITE_P(Families, ThroughTheListFile, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<SFamilyCase>& info) {
                             return std::string(info.param.pszName);
                         });
}  // namespace
