// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The seed of the random schedules: KELVORAN_SCHEDULE_SEED when it is set, a fresh one otherwise.
// Every test prints it, so that a failing schedule can be run again.
inline constexpr const char* kScheduleSeedVariable = "KELVORAN_SCHEDULE_SEED";

uint32_t ScheduleSeed();
std::string DescribeSeed(uint32_t nSeed);
