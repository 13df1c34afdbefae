// SPDX-License-Identifier: GPL-3.0-or-later
// The same on every system, over its CRegularFile.
#include "platform/RegularFile.h"

std::optional<std::vector<uint8_t>> ReadSmallRegularFile(const std::string& strPath,
                                                         int64_t nMaxBytes) {
    CRegularFile file;
    const std::optional<int64_t> nSize = file.Open(strPath) ? file.Size() : std::nullopt;
    if (!nSize || *nSize > nMaxBytes) {
        return std::nullopt;
    }
    // Room for one byte more than the size shows a file that grew since the size was taken.
    std::vector<uint8_t> content(size_t(*nSize) + 1);
    size_t nHave = 0;
    for (;;) {
        if (nHave == content.size()) {
            if (int64_t(nHave) > nMaxBytes) {
                return std::nullopt;
            }
            content.resize(size_t(nMaxBytes) + 1);
        }
        const int64_t nRead = file.Read(content.data() + nHave, int64_t(content.size() - nHave));
        if (nRead < 0) {
            return std::nullopt;
        }
        if (nRead == 0) {
            content.resize(nHave);
            return content;
        }
        nHave += size_t(nRead);
    }
}
