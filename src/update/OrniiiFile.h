// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// The ORNIII update file: a whole number of 24-byte records, each sent as it stands. No header,
// no checksum.
inline constexpr uint64_t kOrniiiRecordBytes = 24;

// Why a file of this length cannot be sent (the text to show), or none when it can.
std::optional<QStringView> CheckOrniiiFileLength(uint64_t nLength);
