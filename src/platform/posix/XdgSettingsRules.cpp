// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/XdgSettingsRules.h"

namespace {

constexpr std::string_view kDefaultConfigFolder = "/etc/xdg";
constexpr std::string_view kGeneralSection = "[General]";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view WithoutBlanksAround(std::string_view text) {
    text = WithoutLeadingBlanks(text);
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::vector<std::string> MachineConfigFolders(std::string_view variable) {
    if (variable.empty()) {
        return {std::string(kDefaultConfigFolder)};
    }
    std::vector<std::string> folders;
    while (!variable.empty()) {
        const size_t nColon = variable.find(':');
        const std::string_view entry = variable.substr(0, nColon);
        if (entry.starts_with('/')) {
            folders.emplace_back(entry);
        }
        variable =
            nColon == std::string_view::npos ? std::string_view() : variable.substr(nColon + 1);
    }
    return folders;
}

std::optional<std::string> GeneralSettingValue(const std::vector<uint8_t>& content,
                                               std::string_view key) {
    bool bInGeneral = true;
    std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    if (text.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    }
    for (size_t nStart = 0; nStart <= text.size();) {
        const size_t nEnd = std::min(text.find('\n', nStart), text.size());
        std::string_view entry = text.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (entry.ends_with('\r')) {
            entry.remove_suffix(1);
        }
        const std::string_view name = WithoutBlanksAround(entry);
        if (name.starts_with('[')) {
            bInGeneral = name == kGeneralSection;
            continue;
        }
        const size_t nEquals = entry.find('=');
        if (!bInGeneral || nEquals == std::string_view::npos ||
            WithoutBlanksAround(entry.substr(0, nEquals)) != key) {
            continue;
        }
        return std::string(WithoutLeadingBlanks(entry.substr(nEquals + 1)));
    }
    return std::nullopt;
}
