// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// What the counting pass found in an update file, in the order the run reports it.
enum class ECountResult { Ok, OpenFailed, ReadFailed, Empty, FormatError };

struct SFileCount {
    ECountResult result = ECountResult::OpenFailed;
    uint64_t nTotal = 0;  // the bytes the run is going to send
};

// A file read to its end without a read error: an empty total is told first, then bad records.
inline SFileCount ClassifyCount(uint64_t nTotal, bool bWellFormed) {
    if (nTotal == 0) {
        return {ECountResult::Empty, 0};
    }
    return {bWellFormed ? ECountResult::Ok : ECountResult::FormatError, nTotal};
}

enum class ENextFrame { Frame, End, FormatError, ReadError };

// One update file format: a counting pass that gives the total, then the file read from its start
// one frame at a time, as the transfer pass sends it.
class CFrameSource {
public:
    virtual ~CFrameSource() = default;
    virtual SFileCount Count(const QString& strPath) = 0;
    virtual bool Open(const QString& strPath) = 0;
    virtual void Close() = 0;
    // The next frame, 1 to 255 bytes, when the result is Frame.
    virtual ENextFrame Next(std::vector<uint8_t>& frame) = 0;
};
