// SPDX-License-Identifier: GPL-3.0-or-later
#include "FdTransfer.h"

#include <unistd.h>

size_t ReadSomeFrom(int fd, uint8_t* pData, size_t nMax) {
    const ssize_t nRead = fd >= 0 ? read(fd, pData, nMax) : -1;
    return nRead > 0 ? static_cast<size_t>(nRead) : 0;
}

size_t WriteSomeTo(int fd, const uint8_t* pData, size_t nCount) {
    const ssize_t nWritten = fd >= 0 ? write(fd, pData, nCount) : -1;
    return nWritten > 0 ? static_cast<size_t>(nWritten) : 0;
}
