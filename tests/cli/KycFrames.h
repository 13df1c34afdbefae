// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// A .kyc file of nFrames lines of nBytes data bytes each, spread over every byte value, and the
// frames an ESC device must receive for it: the colon byte and the decoded bytes.
QByteArray KycOfFrames(int nFrames, int nBytes, std::vector<std::vector<uint8_t>>& frames);
