// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsbSerialRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Turns what the device database tells of one terminal into the port entry a listing returns,
// without asking the system anything itself. UsbSerialPortOf leads the way: it parses both
// identity texts, refuses the terminal when one of them fails or no parent exists, reads the other
// texts as Latin-1 and passes them on as UTF-8. NameUsbInterface then builds the device path and
// the friendly name from them. No state is kept between calls, so the functions can be used in any
// order.
constexpr std::string_view kPortMark = "COM:";
constexpr std::string_view kUsbDeviceInterfaceClass = "{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
constexpr char kBusSeparator = '-';
constexpr char kHubSeparator = '.';
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr std::string_view kAsciiBlanks = "\t\n\v\f\r ";
// NEL and the no-break space, the blanks beyond ASCII that a name read as Latin-1 can end in.
constexpr std::string_view kUtf8Blanks[] = {"\xC2\x85", "\xC2\xA0"};

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string strUtf8;
    strUtf8.reserve(latin1.size());
    for (const char ch : latin1) {
        // Plain char may be signed; a byte such as 0xE9 would then be negative, pass the ASCII
        // test and be copied unconverted.
        const auto by = static_cast<unsigned char>(ch);
        if (by < kFirstNonAscii) {
            strUtf8 += ch;
        } else {
            // Two bytes are enough for 0x80 to 0xFF: 0xE9 gives 0xC0 | 0x03 = 0xC3, then 0x80 |
            // 0x29 = 0xA9.
            strUtf8 += char(0xC0 | (by >> 6));
            strUtf8 += char(0x80 | (by & 0x3F));
        }
    }
    return strUtf8;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    // Goes round until a pass cuts nothing, since ASCII and two-byte blanks may alternate at the
    // end of a name.
    for (bool bCut = true; bCut;) {
        bCut = false;
        if (!text.empty() && kAsciiBlanks.find(text.back()) != std::string_view::npos) {
            text.remove_suffix(1);
            bCut = true;
        }
        for (const std::string_view blank : kUtf8Blanks) {
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                bCut = true;
            }
        }
    }
    return text;
}

std::string HexId(uint16_t nId) {
    // Four digits and the closing zero: the largest identity, 0xffff, just fits.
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
        // Without a further dot the whole rest is taken. "1-1.2" is checked as "1", "1" and "2";
        // "1-" and "1-1." fail because an empty piece is no number.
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
    // strtoll itself skips blanks in front and a "0x". An end still at the start means that no
    // digit was read, and only blanks may follow the number: "10c4 " passes, "10c4x" does not.
    if (pEnd == pszStart || rest.find_first_not_of(kAsciiBlanks) != std::string_view::npos ||
        nValue < INT32_MIN || nValue > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(nValue);
}

std::string MarkedPortName(const std::string& strDeviceNode) {
    return std::string(kPortMark) + strDeviceNode;
}

SUsbInterfaceNames NameUsbInterface(uint16_t nVendorId, uint16_t nProductId,
                                    std::string_view serialNumber, std::string_view description,
                                    std::string_view portName) {
    const std::string_view instance = serialNumber.empty() ? portName : serialNumber;
    // With an empty description the name ends in the blank after the parenthesis, which the
    // trimming below takes off. The trimmed view leads into this string, so it is copied before
    // the string goes.
    const std::string strName = '(' + std::string(portName) + ") " + std::string(description);
    return SUsbInterfaceNames{"\\\\?\\usb#vid_" + HexId(nVendorId) + "&pid_" + HexId(nProductId) +
                                  '#' + std::string(instance) + '#' +
                                  std::string(kUsbDeviceInterfaceClass),
                              std::string(WithoutTrailingBlanks(strName))};
}

std::optional<SUsbSerialPort> UsbSerialPortOf(const SUsbTerminalFacts& facts) {
    const std::optional<uint16_t> nVendorId = ParseUsbId(facts.strVendorId);
    const std::optional<uint16_t> nProductId = ParseUsbId(facts.strProductId);
    if (!facts.bHasParent || !nVendorId || !nProductId) {
        return std::nullopt;
    }
    const std::string strPortName = Latin1ToUtf8(facts.strDeviceNode);
    const std::string strSerialNumber = Latin1ToUtf8(facts.strSerialNumber);
    // Only the names get the "COM:" mark; the entry's own port name stays the bare device node, as
    // the serial line is opened by it.
    SUsbInterfaceNames names =
        NameUsbInterface(*nVendorId, *nProductId, strSerialNumber,
                         Latin1ToUtf8(DescriptionOf(facts.strModel)), MarkedPortName(strPortName));
    return SUsbSerialPort{std::move(names.strDevicePath), std::move(names.strFriendlyName),
                          strPortName, facts.strUsbPortPath, strSerialNumber};
}
