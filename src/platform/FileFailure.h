// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why a file from outside did not open or take its bytes: it is no regular file (a FIFO, a
// device), the system took only part of the bytes without naming an error, or the system's own
// reason in its words.
struct SFileFailure {
    bool bNotRegularFile = false;
    std::string strSystemReason;
    bool bTakenInPart = false;
};
