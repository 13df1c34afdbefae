// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/UsbInterfaceRules.h"

namespace {
constexpr std::string_view kPortStart = "(COM";
constexpr char kPortEnd = ')';
constexpr char kIdSeparator = '\\';
// What a made-up instance part holds and a reported serial number never does.
constexpr char kMadeUpMark = '&';
}  // namespace

std::string PortNameInFriendlyName(std::string_view friendlyName) {
    const size_t nStart = friendlyName.find(kPortStart);
    if (nStart == std::string_view::npos) {
        return std::string();
    }
    const std::string_view rest = friendlyName.substr(nStart + 1);
    const size_t nEnd = rest.find(kPortEnd);
    return nEnd == std::string_view::npos ? std::string() : std::string(rest.substr(0, nEnd));
}

std::string SerialNumberOfInstanceId(std::string_view instanceId) {
    const size_t nSeparator = instanceId.rfind(kIdSeparator);
    if (nSeparator == std::string_view::npos) {
        return std::string();
    }
    const std::string_view last = instanceId.substr(nSeparator + 1);
    return last.find(kMadeUpMark) == std::string_view::npos ? std::string(last) : std::string();
}

std::wstring_view FirstOfTexts(std::wstring_view texts) {
    return texts.substr(0, texts.find(L'\0'));
}
