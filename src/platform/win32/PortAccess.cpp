// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortAccess.h"

#include <windows.h>

#include "platform/win32/PortDeviceName.h"

// Windows grants a port to every user who may log on; no group to join would change it.
std::optional<SDeniedPort> DeniedPortAccess(const std::string&) {
    return std::nullopt;
}

// A port another program holds refuses a second opener with ACCESS_DENIED (or a sharing
// violation from a driver that allows sharing at all); a device that takes no line settings is
// no serial port.
EPortProbe ProbePortDevice(const std::string& strDevice) {
    const std::wstring strName = PortDevicePath(strDevice);
    if (strName.empty()) {
        return EPortProbe::NotOpenable;
    }
    const HANDLE hPort = CreateFileW(strName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hPort == INVALID_HANDLE_VALUE) {
        const DWORD nError = GetLastError();
        return nError == ERROR_ACCESS_DENIED || nError == ERROR_SHARING_VIOLATION
                   ? EPortProbe::Busy
                   : EPortProbe::NotOpenable;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    const bool bTerminal = GetFileType(hPort) == FILE_TYPE_CHAR && GetCommState(hPort, &dcb);
    CloseHandle(hPort);
    return bTerminal ? EPortProbe::Terminal : EPortProbe::NoTerminal;
}

// Windows tells no one which process holds a port open.
std::vector<SPortHolder> ProgramsHoldingDevice(const std::string&) {
    return {};
}
