// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "update/RunEnd.h"

class CSerialPort;

// The restart command and its acknowledgement, once.
bool RestartCommandAcknowledged(CSerialPort& port);

// The start byte, then the erase byte, whose reply comes once the flash is erased: the end of the
// step that failed, or none when the device takes records. A failed send of the erase byte keeps
// the start byte's end on purpose: it is the message users know.
std::optional<ERunEnd> StartAndErase(CSerialPort& port);

// One record of kOrniiiRecordBytes on the line, both directions purged first; false when the
// write failed.
bool WriteRecord(CSerialPort& port, const uint8_t* pRecord);
// The written record's answer: the end it makes, or none when acknowledged.
std::optional<ERunEnd> ReadRecordAnswer(CSerialPort& port);
