// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrniiiRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileBytes.h"

SSimOptions OrniiiOptions() {
    return CControllerRig::Options(ESimFamily::Orniii);
}

void BuildLink(CControllerRig& rig, uint8_t nLinkState, const SSimOptions& options) {
    rig.Plug(options);
    rig.Select(ESimFamily::Orniii);
    ASSERT_TRUE(rig.TickUntil(nLinkState, 6));
    rig.ClearRecords();
}

std::string CopyFixture(CControllerRig& rig, const std::string& strName) {
    const std::string strPath = rig.PathInRig(strName);
    WriteFileBytes(strPath, ReadFixture(strName));
    return strPath;
}

std::string ReadFixture(const std::string& strName) {
    const std::string strPath = KELVORAN_FIXTURES_DIR "/orniii/" + strName;
    EXPECT_TRUE(FileExists(strPath)) << strName;
    return ReadFileBytes(strPath);
}

std::string ReceivedOn(const CControllerRig& rig, int nGeneration) {
    std::string result;
    for (const STraceEvent& event : rig.sim->Trace()) {
        if (event.eDir == ETraceDir::ToDevice && event.nGeneration == nGeneration) {
            result.push_back(static_cast<char>(event.byValue));
        }
    }
    return result;
}

std::string ReceivedInRepairMode(const CControllerRig& rig) {
    std::string bytes = ReceivedOn(rig, 2);
    while (bytes.starts_with("\xD6\xD6")) {
        bytes.erase(0, 1);
    }
    return bytes;
}

void ExpectOnlyPings(const std::string& abyBytes) {
    EXPECT_EQ(abyBytes, std::string(abyBytes.size(), char(0xD6)));
}
