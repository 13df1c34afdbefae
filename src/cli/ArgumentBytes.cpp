// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArgumentBytes.h"

#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct SByteRange {
    uint8_t first;
    uint8_t last;
};

constexpr SByteRange kContinuation{0x80, 0xBF};

// The range the second byte must fall in after this lead, which rules out overlong forms,
// surrogates and code points beyond U+10FFFF; the bytes after it are plain continuations.
SByteRange SecondByteRange(uint8_t byLead) {
    switch (byLead) {
        case 0xE0:
            return {0xA0, 0xBF};
        case 0xED:
            return {0x80, 0x9F};
        case 0xF0:
            return {0x90, 0xBF};
        case 0xF4:
            return {0x80, 0x8F};
        default:
            return kContinuation;
    }
}

// The length of the UTF-8 sequence its first byte announces; 0 for a byte that starts none.
size_t AnnouncedLength(uint8_t byLead) {
    if (byLead < 0x80) {
        return 1;
    }
    if (byLead >= 0xC2 && byLead <= 0xDF) {
        return 2;
    }
    if (byLead >= 0xE0 && byLead <= 0xEF) {
        return 3;
    }
    if (byLead >= 0xF0 && byLead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsIn(uint8_t byValue, SByteRange range) {
    return byValue >= range.first && byValue <= range.last;
}

// The length of the valid sequence at the start; 0 when none starts there.
size_t ValidSequenceLength(std::string_view bytes) {
    const auto byLead = static_cast<uint8_t>(bytes.front());
    const size_t nLength = AnnouncedLength(byLead);
    if (nLength == 0 || nLength > bytes.size()) {
        return 0;
    }
    for (size_t i = 1; i < nLength; ++i) {
        const SByteRange range = i == 1 ? SecondByteRange(byLead) : kContinuation;
        if (!IsIn(static_cast<uint8_t>(bytes[i]), range)) {
            return 0;
        }
    }
    return nLength;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t nLength = ValidSequenceLength(bytes);
        if (nLength == 0) {
            return false;
        }
        bytes.remove_prefix(nLength);
    }
    return true;
}

std::string ShownArgument(std::string_view word) {
    std::string strShown;
    while (!word.empty()) {
        const size_t nLength = ValidSequenceLength(word);
        if (nLength == 0) {
            strShown += kReplacement;
            word.remove_prefix(1);
        } else {
            strShown += word.substr(0, nLength);
            word.remove_prefix(nLength);
        }
    }
    return strShown;
}
