// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GivenPort.h"

#include <filesystem>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "cli/CoreText.h"
#include "serial/AttachRules.h"
#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

constexpr std::string_view kPortNameMark = "COM";
constexpr std::string_view kDevicePortMark = "COM:";
// Where the hexadecimal ids stand in an identity "vid_vvvv&pid_pppp".
constexpr qsizetype kVendorIdAt = 4;
constexpr qsizetype kProductIdAt = 13;
constexpr qsizetype kIdDigits = 4;
constexpr int kHexBase = 16;

uint16_t IdAt(QStringView identity, qsizetype nAt) {
    return identity.mid(nAt, kIdDigits).toUShort(nullptr, kHexBase);
}

// The attach routines read a port name up to its first ")", so a path that holds one is given
// as the device it leads to, which the port opens anyway.
QString PortNameForPath(const std::string& strPath) {
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(strPath, error);
    return PortNameForDevice(ToCore(error ? strPath : device.string()));
}

// The device a listed entry's port leads to; empty for an entry that names no port.
QString DeviceOfEntry(const SSerInfo& entry) {
    const std::optional<QString> strPortName = OrniiiPortName(entry.strFriendlyName);
    return strPortName ? DeviceForPortName(*strPortName) : QString();
}

}  // namespace

SSerInfo GivenPortEntry(int32_t nDeviceKind, const std::string& strPort) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const QStringView identity = pFamily != nullptr ? pFamily->identity : kUsbAdapterIds[0];
    QString strPortName;
    if (strPort.starts_with(kDevicePortMark)) {
        strPortName = PortNameForPath(strPort.substr(kDevicePortMark.size()));
    } else if (strPort.starts_with(kPortNameMark)) {
        strPortName = ToCore(strPort);
    } else {
        strPortName = PortNameForPath(strPort);
    }
    return FormatSystemDevice(IdAt(identity, kVendorIdAt), IdAt(identity, kProductIdAt), QString(),
                              ToCore(std::string(clitext::kGivenPortDescription)), strPortName);
}

CGivenPortSource::CGivenPortSource(int32_t nDeviceKind, const std::string& strPort,
                                   std::shared_ptr<const CDeviceSource> present)
    : m_nDeviceKind(nDeviceKind),
      m_given(GivenPortEntry(nDeviceKind, strPort)),
      m_present(std::move(present)) {}

CSerInfoArray CGivenPortSource::ListDevices() const {
    std::lock_guard lock(m_mutex);
    const CSerInfoArray present = m_present->ListDevices();
    LearnLocation(present);
    if (!m_given.location.IsKnown()) {
        return {m_given};
    }
    for (const SSerInfo& entry : present) {
        const std::optional<QString> strPortName = OrniiiPortName(entry.strFriendlyName);
        if (strPortName && IsSameUsbDevice(m_given.location, entry.location)) {
            SSerInfo found = GivenPortEntry(m_nDeviceKind, FromCore(*strPortName));
            found.location = entry.location;
            return {found};
        }
    }
    return {};
}

void CGivenPortSource::LearnLocation(const CSerInfoArray& present) const {
    if (m_given.location.IsKnown()) {
        return;
    }
    const QString strDevice = DeviceOfEntry(m_given);
    for (const SSerInfo& entry : present) {
        if (!strDevice.isEmpty() && DeviceOfEntry(entry) == strDevice) {
            m_given.location = entry.location;
            return;
        }
    }
}
