// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/FrameSource.h"

// A look at an update file without a device: what the family's update would make of it, and how
// long its bytes take on the line.

// An ESC record read as Intel HEX. The device takes any record, so none of these refuses a file.
enum class EHexWarning { TooShort, LengthMismatch, UnknownType, BadChecksum };

struct SHexWarning {
    EHexWarning kind = EHexWarning::TooShort;
    uint64_t nLine = 0;
    // LengthMismatch: the data bytes the record holds and the count its length byte gives.
    // UnknownType: the type. BadChecksum: the checksum in the record and the one its bytes need.
    uint32_t nFound = 0;
    uint32_t nExpected = 0;
};

// What an Intel HEX reader would object to in one frame (0x3A and the record's bytes); nLine is
// left at 0 for the caller.
std::vector<SHexWarning> CheckHexRecord(const std::vector<uint8_t>& frame);

inline constexpr size_t kListedHexWarnings = 10;

struct SHexWarnings {
    // The first kListedHexWarnings of them.
    std::vector<SHexWarning> listed;
    uint64_t nCount = 0;
};

// How a family's exchange sits on the line beyond the file's own bytes, in byte times.
struct SWireShape {
    uint64_t nHandshake;
    uint64_t nBeyondEachFrame;
};

struct SUpdateFileCheck {
    SFileCount count;
    // The update's own text when it would refuse the file.
    std::optional<std::string_view> refusal;
    // The bytes of the whole exchange on the line: the handshake, every frame, its echo and its
    // acknowledgement, each byte counted once however both directions overlap.
    uint64_t nWireByteTimes = 0;
    // Files of Intel HEX lines only.
    SHexWarnings hex;
};

// The text the family's update shows for a file that does not open.
std::string_view OpenFailureText(int32_t nDeviceKind);

// The family's own counting pass, then, for a file of Intel HEX lines it accepts, the look at
// every record. nDeviceKind is that of a family.
SUpdateFileCheck CheckUpdateFile(int32_t nDeviceKind, const std::string& strPath);

// The handshake and the frames of a counted file on the family's line.
uint64_t WireByteTimes(int32_t nDeviceKind, const SFileCount& count);

double WireSeconds(uint64_t nByteTimes);
