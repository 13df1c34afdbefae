// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CSystemDeviceSource.h"

#include "platform/UsbSerialListing.h"

std::vector<SSerInfo> CSystemDeviceSource::ListDevices() const {
    if (!MayHaveUsbSerialPorts()) {
        return {};
    }
    std::vector<SSerInfo> list;
    for (SUsbSerialPort& port : ListUsbSerialPorts()) {
        list.push_back(SSerInfo{
            std::move(port.strDevicePath), std::move(port.strFriendlyName),
            SUsbLocation{std::move(port.strUsbPortPath), std::move(port.strSerialNumber)}});
    }
    return list;
}
