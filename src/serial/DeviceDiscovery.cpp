// SPDX-License-Identifier: GPL-3.0-or-later
#include <QString>

#include "serial/CDeviceListFileSource.h"
#include "serial/CSerialPort.h"
#include "serial/CSystemDeviceSource.h"

namespace {
constexpr const char* kDeviceListVariable = "KELVORAN_DEVICE_LIST";

std::shared_ptr<CDeviceSource>& ChosenSource() {
    static std::shared_ptr<CDeviceSource> source;
    return source;
}

CSerInfoArray ListDefaultDevices() {
    const QString strListFile = qEnvironmentVariable(kDeviceListVariable);
    if (!strListFile.isEmpty()) {
        return CDeviceListFileSource(strListFile).ListDevices();
    }
    return CSystemDeviceSource().ListDevices();
}
}  // namespace

void CSerialPort::EnumUsbDevices(CSerInfoArray& list) {
    const std::shared_ptr<CDeviceSource> source = ChosenSource();
    for (const SSerInfo& info : source ? source->ListDevices() : ListDefaultDevices()) {
        if (!info.strFriendlyName.isEmpty()) {
            list.append(info);
        }
    }
}

void CSerialPort::SetDeviceSource(std::shared_ptr<CDeviceSource> source) {
    ChosenSource() = std::move(source);
}
