// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "SimTypes.h"

// An update file of one family and the frames a run must send from it, in order. No two frames
// in a row are the same, so the tries of one frame can be told from the next frame on the wire.
struct SUpdateFile {
    std::string content;
    std::vector<std::vector<uint8_t>> frames;
};

SUpdateFile DrawUpdateFile(ESimFamily eFamily, std::mt19937& random);
