// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/PortDeviceName.h"

#include "platform/win32/WideText.h"

namespace {
constexpr std::wstring_view kDeviceNamespace = L"\\\\.\\";
constexpr std::string_view kSeparators = "\\/";
}  // namespace

std::wstring PortDevicePath(std::string_view portName) {
    if (portName.empty() || portName.find_first_of(kSeparators) != std::string_view::npos) {
        return std::wstring();
    }
    return std::wstring(kDeviceNamespace) + ToWide(portName);
}
