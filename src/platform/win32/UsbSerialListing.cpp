// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsbSerialListing.h"

#include <windows.h>

#include "platform/win32/UsbInterfaceWalk.h"

namespace {
// The system names every serial port present here, whatever its driver; the key is made with
// the first of them.
constexpr const wchar_t* kSerialPortsKey = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
}  // namespace

std::vector<SUsbSerialPort> ListUsbSerialPorts() {
    return ListUsbDeviceInterfaces(SystemDeviceSetupCalls());
}

bool MayHaveUsbSerialPorts() {
    HKEY hKey = nullptr;
    const LSTATUS nOpened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialPortsKey, 0, KEY_QUERY_VALUE, &hKey);
    if (nOpened != ERROR_SUCCESS) {
        return nOpened != ERROR_FILE_NOT_FOUND;
    }
    DWORD nValues = 0;
    const LSTATUS nQueried =
        RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nValues,
                         nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(hKey);
    return nQueried != ERROR_SUCCESS || nValues > 0;
}
