// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/PortGone.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {
// The codes a serial driver gives once its device is removed (they differ between drivers:
// ACCESS_DENIED, GEN_FAILURE, BAD_COMMAND and OPERATION_ABORTED are the usual ones), and those
// of Wine's pseudo-terminal whose other end closed: BROKEN_PIPE on reads, NOT_READY on writes.
constexpr DWORD kGoneErrors[] = {
    ERROR_ACCESS_DENIED,        ERROR_INVALID_HANDLE, ERROR_BAD_COMMAND, ERROR_NOT_READY,
    ERROR_GEN_FAILURE,          ERROR_DEV_NOT_EXIST,  ERROR_BROKEN_PIPE, ERROR_OPERATION_ABORTED,
    ERROR_DEVICE_NOT_CONNECTED, ERROR_DEVICE_REMOVED,
};
constexpr DWORD kTimeoutErrors[] = {ERROR_TIMEOUT, ERROR_SEM_TIMEOUT, ERROR_COUNTER_TIMEOUT};

bool IsAmong(uint32_t nError, const DWORD* pFirst, const DWORD* pLast) {
    return std::find(pFirst, pLast, DWORD(nError)) != pLast;
}
}  // namespace

bool IsPortGoneError(uint32_t nError) {
    return IsAmong(nError, std::begin(kGoneErrors), std::end(kGoneErrors));
}

bool IsTimeoutError(uint32_t nError) {
    return IsAmong(nError, std::begin(kTimeoutErrors), std::end(kTimeoutErrors));
}
