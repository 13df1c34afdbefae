// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScheduleSeed.h"

#include <cstdlib>
#include <random>

uint32_t ScheduleSeed() {
    if (const char* pszSeed = std::getenv(kScheduleSeedVariable); pszSeed && *pszSeed) {
        return static_cast<uint32_t>(std::strtoul(pszSeed, nullptr, 10));
    }
    return std::random_device{}();
}

std::string DescribeSeed(uint32_t nSeed) {
    return "seed " + std::to_string(nSeed) + " (" + kScheduleSeedVariable + "=" +
           std::to_string(nSeed) + " repeats it)";
}
