// SPDX-License-Identifier: GPL-3.0-or-later
#include "CControllerRig.h"
#include "ControllerSetUp.h"

#include <algorithm>
#include <chrono>

#include "SimDeviceKind.h"
#include "common/ControlIds.h"
#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"

CControllerRig::CControllerRig() : source(std::make_shared<CSimDeviceSource>()) {
    CSerialPort::SetDeviceSource(source);
    dlg.OnInitDialog();
}

CControllerRig::~CControllerRig() {
    ControllerPort(dlg).Close();
    for (auto& [eFamily, device] : m_devices) {
        device->Stop();
    }
    CSerialPort::SetDeviceSource(nullptr);
}

SSimOptions CControllerRig::Options(ESimFamily eFamily) {
    SSimOptions options;
    options.eFamily = eFamily;
    return options;
}

CDeviceSimulator& CControllerRig::Plug(const SSimOptions& options) {
    if (sim) {
        m_devices.erase(sim->Family());
    }
    std::unique_ptr<CDeviceSimulator>& device = m_devices[options.eFamily];
    device = std::make_unique<CDeviceSimulator>(options);
    EXPECT_TRUE(device->Start()) << "the simulated device did not start";
    sim = device.get();
    ListAlone(*sim);
    return *sim;
}

::testing::AssertionResult CControllerRig::Use(const SSimOptions& options) {
    std::unique_ptr<CDeviceSimulator>& device = m_devices[options.eFamily];
    if (!device) {
        device = std::make_unique<CDeviceSimulator>(options);
        if (!device->Start()) {
            return ::testing::AssertionFailure() << "the simulated device did not start";
        }
    }
    sim = device.get();
    ListAlone(*sim);
    return ::testing::AssertionSuccess();
}

void CControllerRig::ListAlone(const CDeviceSimulator& device) {
    source =
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&device});
    CSerialPort::SetDeviceSource(source);
}

void CControllerRig::Select(ESimFamily eFamily) {
    dlg.SelectDeviceKind(DeviceKindOf(eFamily));
}

namespace {

int64_t MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

}  // namespace

int64_t CControllerRig::Tick() {
    const auto start = std::chrono::steady_clock::now();
    dlg.OnTimer(POLL_TIMER_ID);
    return MsSince(start);
}

::testing::AssertionResult CControllerRig::TickUntil(uint8_t nLinkState, int nMaxTicks) {
    for (int nTick = 0; nTick < nMaxTicks && dlg.LinkState() != nLinkState; ++nTick) {
        Tick();
    }
    if (dlg.LinkState() != nLinkState) {
        return ::testing::AssertionFailure()
               << "link state " << int{dlg.LinkState()} << " instead of " << int{nLinkState};
    }
    return ::testing::AssertionSuccess();
}

int64_t CControllerRig::RunUpdate(const std::string& strAnswer) {
    host.fileAnswers = {strAnswer};
    const auto start = std::chrono::steady_clock::now();
    dlg.OnBnClickedUpdate();
    return MsSince(start);
}

void CControllerRig::ClearRecords() {
    host.ClearLog();
    if (sim) {
        sim->ClearRecords();
    }
}

std::string CControllerRig::WriteFile(const std::string& content, const std::string& strName) {
    return m_dir.Write(strName, content);
}

std::vector<uint8_t> CControllerRig::Received(size_t nExpected) const {
    sim->WaitForReceived(nExpected, 2000);
    return sim->Received();
}

std::string CControllerRig::ReceivedBytes() const {
    const std::vector<uint8_t> received = sim->Received();
    return std::string(received.begin(), received.end());
}

int CControllerRig::VersionRequests() const {
    const std::vector<uint8_t> received = sim->Received();
    return static_cast<int>(std::count(received.begin(), received.end(), kVersionRequestByte));
}

bool CControllerRig::OnlyLampsInvalidated() const {
    return std::all_of(host.invalidated.begin(), host.invalidated.end(),
                       [this](const SRect& rect) { return rect == dlg.LampsRect(); });
}

SRgb CControllerRig::LastFill(const SRect& rect) const {
    for (auto it = host.filledRects.rbegin(); it != host.filledRects.rend(); ++it) {
        if (it->rect == rect) {
            return it->colour;
        }
    }
    return {};
}

std::string CControllerRig::VersionText() const {
    return host.GetDlgItemText(IDC_FIRMWARE_VERSION);
}

std::string CControllerRig::StatusText() const {
    return host.GetDlgItemText(IDC_STATUS);
}

std::string Bytes(std::initializer_list<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}
