// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The system's own words for an error code (GetLastError's), without the closing full stop and
// line break, as strerror gives them on the other system; the number where it has none.
std::string SystemReason(uint32_t nError);
