// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GivenPort.h"

#include <charconv>
#include <filesystem>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "serial/AttachRules.h"
#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

constexpr std::string_view kPortNameMark = "COM";
constexpr std::string_view kDevicePortMark = "COM:";
// Where the hexadecimal ids stand in an identity "vid_vvvv&pid_pppp".
constexpr size_t kVendorIdAt = 4;
constexpr size_t kProductIdAt = 13;
constexpr size_t kIdDigits = 4;
constexpr int kHexBase = 16;

uint16_t IdAt(std::string_view identity, size_t nAt) {
    const std::string_view digits = identity.substr(nAt, kIdDigits);
    uint16_t nId = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), nId, kHexBase);
    return nId;
}

// The attach routines read a port name up to its first ")", so a path that holds one is given
// as the device it leads to, which the port opens anyway.
std::string PortNameForPath(const std::string& strPath) {
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(strPath, error);
    return PortNameForDevice(error ? strPath : device.string());
}

// The device a listed entry's port leads to; empty for an entry that names no port.
std::string DeviceOfEntry(const SSerInfo& entry) {
    const std::optional<std::string> strPortName = OrniiiPortName(entry.strFriendlyName);
    return strPortName ? DeviceForPortName(*strPortName) : std::string();
}

}  // namespace

SSerInfo GivenPortEntry(const SDeviceFamily& family, const std::string& strPort) {
    const std::string_view identity = family.identity;
    std::string strPortName;
    if (strPort.starts_with(kDevicePortMark)) {
        strPortName = PortNameForPath(strPort.substr(kDevicePortMark.size()));
    } else if (strPort.starts_with(kPortNameMark)) {
        strPortName = strPort;
    } else {
        strPortName = PortNameForPath(strPort);
    }
    return FormatSystemDevice(IdAt(identity, kVendorIdAt), IdAt(identity, kProductIdAt), "",
                              clitext::kGivenPortDescription, strPortName);
}

CGivenPortSource::CGivenPortSource(const SDeviceFamily& family, const std::string& strPort,
                                   std::shared_ptr<const CDeviceSource> present)
    : m_family(family), m_given(GivenPortEntry(family, strPort)), m_present(std::move(present)) {}

std::vector<SSerInfo> CGivenPortSource::ListDevices() const {
    std::lock_guard lock(m_mutex);
    const std::vector<SSerInfo> present = m_present->ListDevices();
    LearnLocation(present);
    if (!m_given.location.IsKnown()) {
        if (DeviceOfEntry(m_given).empty()) {
            return {};
        }
        return {m_given};
    }
    for (const SSerInfo& entry : present) {
        const std::optional<std::string> strPortName = OrniiiPortName(entry.strFriendlyName);
        if (strPortName && IsSameUsbDevice(m_given.location, entry.location)) {
            SSerInfo found = GivenPortEntry(m_family, *strPortName);
            found.location = entry.location;
            return {found};
        }
    }
    return {};
}

// A port with no USB location is only seen again by listing; the machine's own source tells when
// that is worth doing.
EDeviceWait CGivenPortSource::WaitForChange(uint32_t nTimeoutMs) const {
    return m_present->WaitForChange(nTimeoutMs);
}

void CGivenPortSource::LearnLocation(const std::vector<SSerInfo>& present) const {
    if (m_given.location.IsKnown()) {
        return;
    }
    const std::string strDevice = DeviceOfEntry(m_given);
    for (const SSerInfo& entry : present) {
        if (!strDevice.empty() && DeviceOfEntry(entry) == strDevice) {
            m_given.location = entry.location;
            return;
        }
    }
}
