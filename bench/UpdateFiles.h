// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstddef>

// Update files of the sizes a real firmware has, made afresh at every run.

inline constexpr size_t kFirmwareBytes = 32 * 1024;
inline constexpr size_t kOrniiiRecords = 1365;

// Intel HEX with capital digits: 16-byte data records, then the end-of-file record.
QByteArray MakeEscKyc(size_t nFirmwareBytes);
// Length-prefixed records of mixed lengths up to 255 bytes, nTotalBytes in all.
QByteArray MakeZokUpd(size_t nTotalBytes);
// 24-byte records.
QByteArray MakeOrniiiUpd(size_t nRecords);
