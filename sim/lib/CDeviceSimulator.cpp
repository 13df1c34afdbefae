// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceSimulator.h"

#include "CSimulatorCore.h"
#include "SimDeviceEntry.h"

namespace {

// Passes the public calls of a simulated device on to the CSimulatorCore it owns and keeps no
// other state. The family constructor fills in default options and delegates to the options
// constructor, so the core is made in one place. The specific waits each wrap a condition on the
// core in a predicate and go through WaitUntil, which hands it to the core with the time-out.
SSimOptions OptionsOf(ESimFamily eFamily) {
    SSimOptions options;
    options.eFamily = eFamily;
    return options;
}

}  // namespace

CDeviceSimulator::CDeviceSimulator(ESimFamily eFamily) : CDeviceSimulator(OptionsOf(eFamily)) {}

CDeviceSimulator::CDeviceSimulator(const SSimOptions& options)
    : m_core(std::make_unique<CSimulatorCore>(options)) {}

// Defined here because the header only forward-declares CSimulatorCore, and unique_ptr needs the
// complete type to delete it.
CDeviceSimulator::~CDeviceSimulator() = default;

bool CDeviceSimulator::Start() {
    return m_core->Start();
}

void CDeviceSimulator::Stop() {
    m_core->Stop();
}

bool CDeviceSimulator::IsRunning() const {
    return m_core->IsRunning();
}

ESimFamily CDeviceSimulator::Family() const {
    return m_core->Family();
}

QString CDeviceSimulator::PortName() const {
    // The path is fetched once, so the empty test and the name rest on the same value even if the
    // device leaves its terminal in between.
    const std::string strPath = m_core->SlavePath();
    return strPath.empty() ? QString() : MakeSimPortName(QString::fromStdString(strPath));
}

std::string CDeviceSimulator::SlavePath() const {
    return m_core->SlavePath();
}

std::optional<SSerInfo> CDeviceSimulator::Entry() const {
    return m_core->Entry();
}

bool CDeviceSimulator::IsPresent() const {
    return m_core->Entry().has_value();
}

int CDeviceSimulator::Generation() const {
    return m_core->Generation();
}

bool CDeviceSimulator::InRepairMode() const {
    return m_core->InRepairMode();
}

void CDeviceSimulator::SetVersion(const SVersionBytes& abyVersion) {
    m_core->ReplaceVersion(abyVersion);
}

SVersionBytes CDeviceSimulator::Version() const {
    return m_core->ReportedVersion();
}

void CDeviceSimulator::SetFaultPlan(const SFaultPlan& plan) {
    m_core->SetFaultPlan(plan);
}

void CDeviceSimulator::SetWireTime(bool bOn) {
    m_core->SetWireTime(bOn);
}

void CDeviceSimulator::Unplug() {
    m_core->Unplug();
}

bool CDeviceSimulator::Plug() {
    return m_core->Plug();
}

std::vector<STraceEvent> CDeviceSimulator::Trace() const {
    return m_core->Trace();
}

// The direction is named from the line's side: what went to the device is what it received.
std::vector<uint8_t> CDeviceSimulator::Received() const {
    return m_core->Bytes(ETraceDir::ToDevice);
}

std::vector<uint8_t> CDeviceSimulator::Sent() const {
    return m_core->Bytes(ETraceDir::FromDevice);
}

std::vector<SFrameRecord> CDeviceSimulator::Frames() const {
    return m_core->Frames();
}

void CDeviceSimulator::ClearRecords() {
    m_core->ClearRecords();
}

bool CDeviceSimulator::WaitUntil(const std::function<bool()>& predicate, int nTimeoutMs) const {
    return m_core->WaitUntil(predicate, nTimeoutMs);
}

bool CDeviceSimulator::WaitForFrames(size_t nCount, int nTimeoutMs) const {
    // Compares with all frames the core holds, not just new ones: after 5 earlier frames, a wait
    // for 3 is already met. Call ClearRecords first or add the earlier count.
    return WaitUntil([&] { return m_core->Frames().size() >= nCount; }, nTimeoutMs);
}

bool CDeviceSimulator::WaitForReceived(size_t nCount, int nTimeoutMs) const {
    // Asks for the count rather than Received().size(), which would build a vector of the bytes at
    // each check.
    return WaitUntil([&] { return m_core->CountBytes(ETraceDir::ToDevice) >= nCount; }, nTimeoutMs);
}

bool CDeviceSimulator::WaitForPresent(bool bPresent, int nTimeoutMs) const {
    // Waiting for true is also met while a restarting device has yet to leave. A comeback on a new
    // terminal is told by Generation instead.
    return WaitUntil([&] { return IsPresent() == bPresent; }, nTimeoutMs);
}

bool CDeviceSimulator::WaitUntilQuiet(int nTimeoutMs) const {
    return WaitUntil([&] { return !m_core->HasUnsentOutput(); }, nTimeoutMs);
}

std::shared_ptr<const CSimPresence> CDeviceSimulator::Presence() const {
    return m_core->Presence();
}

std::optional<SListFault> CDeviceSimulator::ListFileFault() const {
    return m_core->ListFileFault();
}
