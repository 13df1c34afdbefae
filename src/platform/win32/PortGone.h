// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Whether a port's failure with this system error tells that its device has gone: a USB adapter
// pulled out, or under Wine the other end of a pseudo-terminal closed.
bool IsPortGoneError(uint32_t nError);

// Whether the error tells only that a transfer's time was up.
bool IsTimeoutError(uint32_t nError);
