// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "update/RunEnd.h"

class CSerialPort;

// The start byte, then the erase byte, whose reply comes once the flash is erased: the end of the
// step that failed, or none when the device takes records. A failed send of the erase byte keeps
// the start byte's end on purpose: it is the message users know.
std::optional<ERunEnd> StartAndErase(CSerialPort& port);

// One record of kOrniiiRecordBytes and its answer: the end it makes, or none when acknowledged.
std::optional<ERunEnd> SendRecord(CSerialPort& port, const uint8_t* pRecord);
