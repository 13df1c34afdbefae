// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GivenPort.h"
#include "cli/CoreText.h"

#include <QFileInfo>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "serial/AttachRules.h"
#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

constexpr QStringView kPortNameMark = u"COM";
constexpr QStringView kDevicePortMark = u"COM:";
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
QString PortNameForPath(const QString& strPath) {
    const QString strDevice = QFileInfo(strPath).canonicalFilePath();
    return FromCore(PortNameForDevice(ToCore(strDevice.isEmpty() ? strPath : strDevice)));
}

// The device a listed entry's port leads to; empty for an entry that names no port.
std::string DeviceOfEntry(const SSerInfo& entry) {
    const std::optional<std::string> strPortName = OrniiiPortName(entry.strFriendlyName);
    return strPortName ? DeviceForPortName(*strPortName) : std::string();
}

}  // namespace

SSerInfo GivenPortEntry(int32_t nDeviceKind, const QString& strPort) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const QString identity = FromCore(pFamily != nullptr ? pFamily->identity : kUsbAdapterIds[0]);
    QString strPortName;
    if (strPort.startsWith(kDevicePortMark)) {
        strPortName = PortNameForPath(strPort.mid(kDevicePortMark.size()));
    } else if (strPort.startsWith(kPortNameMark)) {
        strPortName = strPort;
    } else {
        strPortName = PortNameForPath(strPort);
    }
    return FormatSystemDevice(IdAt(identity, kVendorIdAt), IdAt(identity, kProductIdAt), "",
                              ToCore(clitext::kGivenPortDescription.toString()),
                              ToCore(strPortName));
}

CGivenPortSource::CGivenPortSource(int32_t nDeviceKind, const QString& strPort,
                                   std::shared_ptr<const CDeviceSource> present)
    : m_nDeviceKind(nDeviceKind),
      m_given(GivenPortEntry(nDeviceKind, strPort)),
      m_present(std::move(present)) {}

std::vector<SSerInfo> CGivenPortSource::ListDevices() const {
    std::lock_guard lock(m_mutex);
    const std::vector<SSerInfo> present = m_present->ListDevices();
    LearnLocation(present);
    if (!m_given.location.IsKnown()) {
        return {m_given};
    }
    for (const SSerInfo& entry : present) {
        const std::optional<std::string> strPortName = OrniiiPortName(entry.strFriendlyName);
        if (strPortName && IsSameUsbDevice(m_given.location, entry.location)) {
            SSerInfo found = GivenPortEntry(m_nDeviceKind, FromCore(*strPortName));
            found.location = entry.location;
            return {found};
        }
    }
    return {};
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
