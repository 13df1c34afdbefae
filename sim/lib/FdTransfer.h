// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Non-blocking moves on a device's descriptor (-1 when closed); the count moved, 0 when nothing
// could be moved now.
size_t ReadSomeFrom(int fd, uint8_t* pData, size_t nMax);
size_t WriteSomeTo(int fd, const uint8_t* pData, size_t nCount);
