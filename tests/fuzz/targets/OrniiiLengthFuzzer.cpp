// SPDX-License-Identifier: GPL-3.0-or-later
// The ORNIII length check: only a non-empty whole number of records may be sent.
#include <cstdlib>
#include <cstring>

#include "update/OrniiiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    uint64_t nLength = 0;
    std::memcpy(&nLength, pData, std::min(nSize, sizeof nLength));
    const bool bSendable = nLength != 0 && nLength % kOrniiiRecordBytes == 0;
    const std::optional<QStringView> failure = CheckOrniiiFileLength(nLength);
    if (failure.has_value() == bSendable || (failure && failure->isEmpty())) {
        std::abort();
    }
    return 0;
}
