// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Milliseconds on a clock that never jumps with the wall clock; wraps after 2^32, as the ticks
// the controller compares do.
uint32_t TickCountMs();
// Gives the processor away for at least nMs on that clock.
void SleepMs(uint32_t nMs);
