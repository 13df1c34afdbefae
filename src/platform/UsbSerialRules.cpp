// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsbSerialRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr std::string_view kPortMark = "COM:";
constexpr std::string_view kUsbDeviceInterfaceClass = "{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
constexpr char kBusSeparator = '-';
constexpr char kHubSeparator = '.';
constexpr unsigned char kFirstNonAscii = 0x80;
// What a Latin-1 text ends in that counts as blank: the ASCII blanks, NEL and no-break space.
constexpr std::string_view kLatin1Blanks = "\t\n\v\f\r \x85\xA0";

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string strUtf8;
    strUtf8.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto by = static_cast<unsigned char>(ch);
        if (by < kFirstNonAscii) {
            strUtf8 += ch;
        } else {
            strUtf8 += char(0xC0 | (by >> 6));
            strUtf8 += char(0x80 | (by & 0x3F));
        }
    }
    return strUtf8;
}

std::string_view WithoutTrailingBlanks(std::string_view latin1) {
    const size_t nEnd = latin1.find_last_not_of(kLatin1Blanks);
    return nEnd == std::string_view::npos ? std::string_view() : latin1.substr(0, nEnd + 1);
}

std::string HexId(uint16_t nId) {
    char szId[5] = {};
    std::snprintf(szId, sizeof szId, "%04x", unsigned(nId));
    return szId;
}

// The database writes the product with '_' where its string had blanks.
std::string DescriptionOf(std::string strModel) {
    std::replace(strModel.begin(), strModel.end(), '_', ' ');
    return strModel;
}
}  // namespace

bool IsUsbPortPath(std::string_view text) {
    const size_t nDash = text.find(kBusSeparator);
    if (nDash == std::string_view::npos || !IsNumber(text.substr(0, nDash))) {
        return false;
    }
    for (std::string_view ports = text.substr(nDash + 1);;) {
        const size_t nDot = ports.find(kHubSeparator);
        if (!IsNumber(ports.substr(0, nDot))) {
            return false;
        }
        if (nDot == std::string_view::npos) {
            return true;
        }
        ports.remove_prefix(nDot + 1);
    }
}

std::optional<uint16_t> ParseUsbId(const std::string& strText) {
    const char* pszStart = strText.c_str();
    char* pEnd = nullptr;
    const long long nValue = std::strtoll(pszStart, &pEnd, 16);
    const std::string_view rest(pEnd);
    if (pEnd == pszStart || rest.find_first_not_of("\t\n\v\f\r ") != std::string_view::npos ||
        nValue < INT32_MIN || nValue > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(nValue);
}

std::string MarkedPortName(const std::string& strDeviceNode) {
    return std::string(kPortMark) + strDeviceNode;
}

std::optional<SUsbSerialPort> UsbSerialPortOf(const SUsbTerminalFacts& facts) {
    const std::optional<uint16_t> nVendorId = ParseUsbId(facts.strVendorId);
    const std::optional<uint16_t> nProductId = ParseUsbId(facts.strProductId);
    if (!facts.bHasParent || !nVendorId || !nProductId) {
        return std::nullopt;
    }
    const std::string strMarked = MarkedPortName(facts.strDeviceNode);
    const std::string& strInstance =
        facts.strSerialNumber.empty() ? strMarked : facts.strSerialNumber;
    SUsbSerialPort port;
    port.strDevicePath =
        Latin1ToUtf8("\\\\?\\usb#vid_" + HexId(*nVendorId) + "&pid_" + HexId(*nProductId) + '#' +
                     strInstance + '#' + std::string(kUsbDeviceInterfaceClass));
    const std::string strName = '(' + strMarked + ") " + DescriptionOf(facts.strModel);
    port.strFriendlyName = Latin1ToUtf8(WithoutTrailingBlanks(strName));
    port.strPortName = Latin1ToUtf8(facts.strDeviceNode);
    port.strUsbPortPath = facts.strUsbPortPath;
    port.strSerialNumber = Latin1ToUtf8(facts.strSerialNumber);
    return port;
}
