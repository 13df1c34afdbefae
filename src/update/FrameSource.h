// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the counting pass found in an update file, in the order the run reports it.
enum class ECountResult { Ok, OpenFailed, ReadFailed, Empty, FormatError };

// What stands at the first problem of a file, for whoever has to mend it.
enum class EFileFault {
    None,
    ReadError,
    EmptyLine,
    LineTooLong,
    NoColon,
    NotHexDigit,
    OddDigits,
    ZeroLength,
    CutShort,
};

struct SFileFault {
    EFileFault kind = EFileFault::None;
    // The line or the record, from 1.
    uint64_t nPosition = 0;
    // NotHexDigit: the character's place in its line, from 1. CutShort: the bytes of the record
    // that the file still holds.
    uint64_t nDetail = 0;
};

struct SFileCount {
    ECountResult result = ECountResult::OpenFailed;
    uint64_t nTotal = 0;  // the bytes the run is going to send
    uint64_t nFrames = 0;
    SFileFault fault;
};

// A file read to its end without a read error: an empty total is told first, then bad records.
inline SFileCount ClassifyCount(uint64_t nTotal, uint64_t nFrames, const SFileFault& fault) {
    if (nTotal == 0) {
        return {ECountResult::Empty, 0, 0, {}};
    }
    const bool bWellFormed = fault.kind == EFileFault::None;
    return {bWellFormed ? ECountResult::Ok : ECountResult::FormatError, nTotal, nFrames, fault};
}

enum class ENextFrame { Frame, End, FormatError, ReadError };

// One update file format: a counting pass that gives the total, then the file read from its start
// one frame at a time, as the transfer pass sends it.
class CFrameSource {
public:
    virtual ~CFrameSource() = default;
    virtual SFileCount Count(const std::string& strPath) = 0;
    virtual bool Open(const std::string& strPath) = 0;
    virtual void Close() = 0;
    // The next frame, 1 to 255 bytes, when the result is Frame.
    virtual ENextFrame Next(std::vector<uint8_t>& frame) = 0;
    // The SHA-256 of the file as the last count read it to its end; empty when it did not.
    virtual std::vector<uint8_t> CountedSha256() const = 0;
    // The SHA-256 of the file's bytes read for the frames so far: at the end, equal to the
    // counted one only when the file is still the one counted.
    virtual std::vector<uint8_t> Sha256() const = 0;
};
