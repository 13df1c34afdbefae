// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/OrniiiFile.h"

#include "app/MessageTexts.h"

// An empty file passes the record test and fails the second one, so the order is kept.
std::optional<QStringView> CheckOrniiiFileLength(uint64_t nLength) {
    if (nLength % kOrniiiRecordBytes != 0) {
        return msg::kInvalidUpgradeFile;
    }
    if (nLength == 0) {
        return msg::kOrniiiFileIsEmpty;
    }
    return std::nullopt;
}
