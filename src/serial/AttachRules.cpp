// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/AttachRules.h"

#include <algorithm>

namespace {
constexpr std::string_view kPortMark = "COM";
constexpr std::string_view kOpenPortMark = "(COM";
constexpr char kClosePortMark = ')';

char AsciiUpper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
}  // namespace

bool HasIdentityAfterStart(std::string_view strDevicePath, std::string_view identity) {
    const size_t nAt = strDevicePath.find(identity);
    return nAt != std::string_view::npos && nAt > 0;
}

bool IsUsbAdapterPath(std::string_view strDevicePath) {
    return std::any_of(std::begin(kUsbAdapterIds), std::end(kUsbAdapterIds),
                       [&](auto id) { return HasIdentityAfterStart(strDevicePath, id); });
}

bool IsOrniiiPortPath(std::string_view strDevicePath) {
    std::string strUpper(strDevicePath);
    std::ranges::transform(strUpper, strUpper.begin(), AsciiUpper);
    return HasIdentityAfterStart(strUpper, kOrniiiPortId);
}

std::string UsbAdapterPortName(std::string_view strFriendlyName) {
    const size_t nMark = strFriendlyName.find(kPortMark);
    const std::string_view tail =
        strFriendlyName.substr(nMark == std::string_view::npos ? 0 : nMark);
    const size_t nEnd = tail.find(kClosePortMark);
    return nEnd == std::string_view::npos ? std::string() : std::string(tail.substr(0, nEnd));
}

std::optional<std::string> OrniiiPortName(std::string_view strFriendlyName) {
    const size_t nMark = strFriendlyName.find(kOpenPortMark);
    if (nMark == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tail = strFriendlyName.substr(nMark + 1);
    const size_t nEnd = tail.find(kClosePortMark);
    if (nEnd == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(tail.substr(0, nEnd));
}
