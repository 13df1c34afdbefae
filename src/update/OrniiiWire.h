// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "update/RunEnd.h"

class CSerialPort;

// The bytes and time limits of the ORNIII device. It brings its own USB serial port, so nothing is
// echoed; its repair mode answers the link poll's ping.

// The port is the device itself and answers the ping more slowly than the adapters.
inline constexpr uint8_t kOrniiiPingAnswer = 0xD7;
inline constexpr uint32_t kOrniiiPingAnswerTimeoutMs = 500;

namespace orniii {

inline constexpr uint8_t kRestartCommandByte = 0xDC;
inline constexpr uint8_t kRestartAckByte = 0x01;
inline constexpr uint32_t kRestartReplyTimeoutMs = 200;
// The restart command is sent again while no more than this has passed since the first try.
inline constexpr uint32_t kRestartRetryWindowMs = 100;
// Between two tries, so that a write that fails at once does not hold the processor.
inline constexpr uint32_t kRestartRetryPauseMs = 5;

inline constexpr uint32_t kRepairPingReplyTimeoutMs = 100;
// The device is looked for again, each time on a new attach, while no more than this has passed.
inline constexpr uint32_t kWaitForRepairModeMs = 5000;
// Between two attempts of that search that found the port but could not open or ping it, and
// between any two where the devices cannot be watched: short enough that the device is found
// within 10 ms of its port appearing.
inline constexpr uint32_t kRepairModeRetryPauseMs = 5;
// While no port is there to try, the search waits for the devices to change, looking again after
// this long at most, so that a change the system did not tell is seen this late at worst.
inline constexpr uint32_t kRepairModeRecheckMs = 100;
// A device that acknowledged the restart lingers a moment on its old port before it drops off the
// bus; one still there after this long restarts without leaving it, and is looked for there too.
inline constexpr uint32_t kOldPortLeftAloneMs = 1000;

inline constexpr uint8_t kStartByte = 0x39;
inline constexpr uint8_t kStartAckByte = 0x61;
inline constexpr uint32_t kStartReplyTimeoutMs = 1000;

// The device erases its flash before it answers.
inline constexpr uint8_t kEraseByte = 0x31;
inline constexpr uint8_t kEraseDoneByte = 0x01;
inline constexpr uint32_t kEraseReplyTimeoutMs = 3000;

inline constexpr uint8_t kRecordAckByte = 0x01;
inline constexpr uint32_t kRecordReplyTimeoutMs = 2000;

}  // namespace orniii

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
