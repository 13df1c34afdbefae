// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "serial/CSerialPort.h"

// How one ping exchange ended; a failed exchange means the adapter is gone.
using EPingOutcome = EByteExchange;

// What a poll does once its ping exchange has run.
enum class ELinkStep {
    LoseLink,      // close the port and fall to LINK_NONE
    FallToSilent,  // LINK_ADAPTER
    Keep,          // change nothing
    QueryVersion,  // ask for the firmware version and go on by its result
};

// ESC and Zo-Ke, from LINK_ADAPTER to LINK_UPDATED: the version is read to reach LINK_DEVICE, and
// once more after an update while the refresh flag is set.
ELinkStep EscZokStepAfterPing(uint8_t nLinkState, EPingOutcome outcome, bool bRefreshVersion);

// ORNIII with its port attached: the version is read on every move into LINK_DEVICE and whenever
// the refresh flag is set.
ELinkStep OrniiiStepAfterPing(uint8_t nLinkState, EPingOutcome outcome, bool bRefreshVersion);
