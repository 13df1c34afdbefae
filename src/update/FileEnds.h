// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "update/FrameSource.h"
#include "update/RunEnd.h"

// The end of a run whose counting pass found no file to send, by what it found.
struct SFileEnds {
    ERunEnd openFailed;
    ERunEnd readFailed;
    ERunEnd empty;
    ERunEnd formatError;
};

inline constexpr SFileEnds kEscZokFileEnds = {.openFailed = ERunEnd::FailToOpenFile,
                                              .readFailed = ERunEnd::ReadFileFailed,
                                              .empty = ERunEnd::FileIsEmpty,
                                              .formatError = ERunEnd::FileFormatError};
inline constexpr SFileEnds kOrniiiFileEnds = {.openFailed = ERunEnd::FailedToReadFile,
                                              .readFailed = ERunEnd::FailedToReadFile,
                                              .empty = ERunEnd::OrniiiFileIsEmpty,
                                              .formatError = ERunEnd::InvalidUpgradeFile};

// How the counting pass's result ends a run; none when the file can be sent.
std::optional<ERunEnd> CountEnd(const SFileEnds& ends, ECountResult result);
