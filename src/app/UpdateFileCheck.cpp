// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UpdateFileCheck.h"

#include <memory>

#include "app/DeviceFamilies.h"
#include "serial/AttachRules.h"

namespace {

// Length, address (2), type, data, checksum.
constexpr size_t kHexRecordOverhead = 5;
constexpr size_t kHexTypeOffset = 3;
constexpr uint8_t kHighestHexType = 0x05;

// The file was counted whole, so every line is one record.
SHexWarnings CheckHexRecords(CFrameSource& source, const std::string& strPath) {
    SHexWarnings warnings;
    if (!source.Open(strPath)) {
        return warnings;
    }
    std::vector<uint8_t> frame;
    for (uint64_t nLine = 1; source.Next(frame) == ENextFrame::Frame; ++nLine) {
        for (SHexWarning warning : CheckHexRecord(frame)) {
            warning.nLine = nLine;
            if (warnings.listed.size() < kListedHexWarnings) {
                warnings.listed.push_back(warning);
            }
            ++warnings.nCount;
        }
    }
    source.Close();
    return warnings;
}

}  // namespace

std::vector<SHexWarning> CheckHexRecord(const std::vector<uint8_t>& frame) {
    const size_t nBytes = frame.size() - 1;
    if (nBytes < kHexRecordOverhead) {
        return {{EHexWarning::TooShort, 0, static_cast<uint32_t>(nBytes), kHexRecordOverhead}};
    }
    std::vector<SHexWarning> warnings;
    const uint8_t nLength = frame[1];
    if (nBytes != nLength + kHexRecordOverhead) {
        warnings.push_back({EHexWarning::LengthMismatch, 0,
                            static_cast<uint32_t>(nBytes - kHexRecordOverhead), nLength});
    }
    const uint8_t nType = frame[1 + kHexTypeOffset];
    if (nType > kHighestHexType) {
        warnings.push_back({EHexWarning::UnknownType, 0, nType, 0});
    }
    uint8_t nSum = 0;
    for (size_t i = 1; i < frame.size() - 1; ++i) {
        nSum = static_cast<uint8_t>(nSum + frame[i]);
    }
    const uint8_t nNeeded = static_cast<uint8_t>(0x100 - nSum);
    if (frame.back() != nNeeded) {
        warnings.push_back({EHexWarning::BadChecksum, 0, frame.back(), nNeeded});
    }
    return warnings;
}

std::string_view OpenFailureText(int32_t nDeviceKind) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const ERunEnd end = pFamily != nullptr ? pFamily->fileEnds.openFailed : ERunEnd::FailToOpenFile;
    return RunEndMessage(end)->text;
}

SUpdateFileCheck CheckUpdateFile(int32_t nDeviceKind, const std::string& strPath) {
    SUpdateFileCheck check;
    const SDeviceFamily& family = *FindDeviceFamily(nDeviceKind);
    const std::unique_ptr<CFrameSource> source = family.makeFrameSource();
    check.count = source->Count(strPath);
    if (const std::optional<ERunEnd> end = CountEnd(family.fileEnds, check.count.result)) {
        check.refusal = RunEndMessage(*end)->text;
        return check;
    }
    check.nWireByteTimes = WireByteTimes(nDeviceKind, check.count);
    if (family.bHexLines) {
        check.hex = CheckHexRecords(*source, strPath);
    }
    return check;
}

uint64_t WireByteTimes(int32_t nDeviceKind, const SFileCount& count) {
    const SWireShape& shape = FindDeviceFamily(nDeviceKind)->wireShape;
    return shape.nHandshake + count.nTotal + count.nFrames * shape.nBeyondEachFrame;
}

double WireSeconds(uint64_t nByteTimes) {
    return static_cast<double>(nByteTimes) * kLineBitsPerByte / kLineBaudRate;
}
