// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProfileReader.h"

#include <algorithm>

#include "common/TextTrim.h"
#include "platform/RegularFile.h"
#include "ui/Utf16Units.h"

namespace {

constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

char AsciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view StripMatchingQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The name of a section header line "[name]", or none for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    const size_t nClose = line.rfind(']');
    if (!line.starts_with('[') || nClose == std::string_view::npos) {
        return std::nullopt;
    }
    return Trimmed(line.substr(1, nClose - 1));
}

}  // namespace

std::string DecodeProfileBytes(const std::vector<uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kUtf16LeBom)) {
        return Utf16LeToUtf8(text.substr(kUtf16LeBom.size()));
    }
    if (text.starts_with(kUtf8Bom)) {
        return std::string(text.substr(kUtf8Bom.size()));
    }
    return std::string(text);
}

std::optional<std::string> FindProfileValue(std::string_view strProfile,
                                            std::string_view strSection, std::string_view strKey) {
    bool bInSection = false;
    while (!strProfile.empty()) {
        const size_t nEnd = std::min(strProfile.find('\n'), strProfile.size());
        const std::string_view line = Trimmed(strProfile.substr(0, nEnd));
        strProfile.remove_prefix(std::min(nEnd + 1, strProfile.size()));
        if (line.empty() || line.starts_with(';')) {
            continue;
        }
        if (const auto name = SectionName(line)) {
            // Only the first section of the name is searched.
            if (bInSection) {
                return std::nullopt;
            }
            bInSection = SameName(*name, strSection);
            continue;
        }
        if (!bInSection) {
            continue;
        }
        // A key without '=' has no value: it reads as missing, and it still comes first.
        const size_t nEquals = line.find('=');
        const std::string_view name =
            nEquals == std::string_view::npos ? line : Trimmed(line.substr(0, nEquals));
        if (!SameName(name, strKey)) {
            continue;
        }
        if (nEquals == std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(StripMatchingQuotes(Trimmed(line.substr(nEquals + 1))));
    }
    return std::nullopt;
}

std::string ReadProfileFile(const std::string& strFilePath) {
    const std::optional<std::vector<uint8_t>> content = ReadSmallRegularFile(strFilePath);
    return content ? DecodeProfileBytes(*content) : std::string();
}

std::string ProfileValueOrDefault(std::string_view strProfile, std::string_view strSection,
                                  std::string_view strKey, std::string_view strDefault) {
    const std::optional<std::string> value = FindProfileValue(strProfile, strSection, strKey);
    return Utf16Left(value ? std::string_view(*value) : strDefault, kMaxProfileValueChars);
}

std::string GetPrivateProfileString(std::string_view strSection, std::string_view strKey,
                                    std::string_view strDefault, const std::string& strFilePath) {
    return ProfileValueOrDefault(ReadProfileFile(strFilePath), strSection, strKey, strDefault);
}
