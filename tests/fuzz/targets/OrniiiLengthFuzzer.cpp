// SPDX-License-Identifier: GPL-3.0-or-later
// The ORNIII length check: only a non-empty whole number of records may be sent, and a cut
// record is named where it stands.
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
    // A cut record is named by its place and the bytes the file holds of it.
    const SFileCount count = CountOrniiiLength(nLength);
    const SFileFault& fault = count.fault;
    if (count.result == ECountResult::FormatError &&
        (fault.kind != EFileFault::CutShort || fault.nDetail == 0 ||
         fault.nDetail >= kOrniiiRecordBytes ||
         (fault.nPosition - 1) * kOrniiiRecordBytes + fault.nDetail != nLength)) {
        std::abort();
    }
    return 0;
}
