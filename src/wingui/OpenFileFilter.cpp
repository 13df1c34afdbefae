// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/OpenFileFilter.h"

namespace {

constexpr wchar_t kMfcSeparator = L'|';

}  // namespace

std::wstring OpenFileFilterFromMfc(std::wstring_view mfcFilter) {
    std::wstring filter;
    while (!mfcFilter.empty()) {
        const size_t nNameEnd = mfcFilter.find(kMfcSeparator);
        const std::wstring_view name = mfcFilter.substr(0, nNameEnd);
        if (name.empty() || nNameEnd == std::wstring_view::npos) {
            break;
        }
        mfcFilter.remove_prefix(nNameEnd + 1);
        const size_t nPatternsEnd = mfcFilter.find(kMfcSeparator);
        const std::wstring_view patterns = mfcFilter.substr(0, nPatternsEnd);
        filter.append(name).push_back(L'\0');
        filter.append(patterns).push_back(L'\0');
        mfcFilter.remove_prefix(nPatternsEnd == std::wstring_view::npos ? mfcFilter.size()
                                                                        : nPatternsEnd + 1);
    }
    filter.push_back(L'\0');
    if (filter.size() == 1) {
        filter.push_back(L'\0');
    }
    return filter;
}
