// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <functional>

#include "CControllerRig.h"

namespace {

constexpr int kTicksToLink = 6;
constexpr size_t kRecords = 2;

// The simulators' entries, changed on the way as a platform might show them.
class CEditedSource : public CDeviceSource {
public:
    CEditedSource(std::shared_ptr<CDeviceSource> source, std::function<void(SSerInfo&)> edit)
        : m_source(std::move(source)), m_edit(std::move(edit)) {}
    std::vector<SSerInfo> ListDevices() const override {
        std::vector<SSerInfo> list = m_source->ListDevices();
        for (SSerInfo& entry : list) {
            m_edit(entry);
        }
        return list;
    }

private:
    std::shared_ptr<CDeviceSource> m_source;
    std::function<void(SSerInfo&)> m_edit;
};

struct STwoDeviceCase {
    const char* pName;
    // A second ORNIII device, already in repair mode, listed behind the one updated.
    bool bOtherDevice;
    // How the platform shows the entries.
    void (*edit)(SSerInfo& entry, const CDeviceSimulator& updated);
};

void Unchanged(SSerInfo&, const CDeviceSimulator&) {}

// What reached the device's first terminal after its restart command.
std::vector<uint8_t> AfterRestartOnFirstTerminal(const CDeviceSimulator& sim) {
    std::vector<uint8_t> bytes;
    for (const STraceEvent& event : sim.Trace()) {
        if (event.eDir == ETraceDir::ToDevice && event.nGeneration == 1) {
            bytes.push_back(event.byValue);
        }
    }
    const auto restart = std::find(bytes.begin(), bytes.end(), uint8_t{0xDC});
    return restart == bytes.end() ? bytes : std::vector<uint8_t>(restart + 1, bytes.end());
}

// Cheap devices often report one serial number for all.
void OneSerialNumberForAll(SSerInfo& entry, const CDeviceSimulator&) {
    entry.location.strSerialNumber = std::string("000000000001");
}

void RepairModeReportsItsOwnSerialNumber(SSerInfo& entry, const CDeviceSimulator& updated) {
    if (updated.InRepairMode() && updated.Entry() && entry == *updated.Entry()) {
        entry.location.strSerialNumber = std::string("BOOTLOADER");
    }
}

void NoLocation(SSerInfo& entry, const CDeviceSimulator&) {
    entry.location = {};
}

class OrniiiTwoDevices : public testing::TestWithParam<STwoDeviceCase> {};

// The updated device is listed first, so the poll attaches it; while it is away after its
// restart, the other one is the only ORNIII port listed.
TEST_P(OrniiiTwoDevices, TheRunWritesOnlyTheDeviceItRestarted) {
    const STwoDeviceCase& c = GetParam();
    CControllerRig rig;
    SSimOptions options = CControllerRig::Options(ESimFamily::Orniii);
    const CDeviceSimulator& updated = rig.Plug(options);
    options.bStartInRepairMode = true;
    CDeviceSimulator other(options);
    if (c.bOtherDevice) {
        rig.source->Add(other);
        ASSERT_TRUE(other.Start());
    }
    CSerialPort::SetDeviceSource(std::make_shared<CEditedSource>(
        rig.source, [&](SSerInfo& entry) { c.edit(entry, updated); }));
    rig.Select(ESimFamily::Orniii);
    ASSERT_TRUE(rig.TickUntil(2, kTicksToLink));

    rig.RunUpdate(KELVORAN_FIXTURES_DIR "/orniii/two-records.upd");

    EXPECT_TRUE(rig.host.messageBoxes.empty()) << rig.host.messageBoxes[0].strText;
    EXPECT_EQ(updated.Frames().size(), kRecords);
    EXPECT_TRUE(other.Received().empty()) << other.Received().size() << " bytes";
    // Where its location is known, the old terminal it lingers on is left alone.
    if (c.bOtherDevice) {
        EXPECT_TRUE(AfterRestartOnFirstTerminal(updated).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, OrniiiTwoDevices,
    testing::Values(STwoDeviceCase{"OtherInRepairMode", true, Unchanged},
                    STwoDeviceCase{"OtherWithTheSameSerialNumber", true, OneSerialNumberForAll},
                    STwoDeviceCase{"RepairModeWithItsOwnSerialNumber", true,
                                   RepairModeReportsItsOwnSerialNumber},
                    STwoDeviceCase{"OneDeviceNoLocationKnown", false, NoLocation}),
    [](const testing::TestParamInfo<STwoDeviceCase>& info) { return info.param.pName; });

}  // namespace
