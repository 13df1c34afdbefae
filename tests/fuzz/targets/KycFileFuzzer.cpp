// SPDX-License-Identifier: GPL-3.0-or-later
// A whole .kyc file through both passes: the counting pass and the transfer pass must agree on
// every byte, and a file the count accepts must send without a format error; the count's first
// problem is the line where the transfer pass stops.
#include <cstdlib>
#include <vector>

#include "FuzzInputFile.h"
#include "update/KycFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    static CFuzzInputFile input;
    const QString& strPath = input.Write(pData, nSize);

    const SFileCount count = CountKycFile(strPath);
    CKycFrameSource source;
    if (!source.Open(strPath)) {
        std::abort();
    }
    uint64_t nSent = 0;
    uint64_t nFrames = 0;
    ENextFrame next;
    std::vector<uint8_t> frame;
    while ((next = source.Next(frame)) == ENextFrame::Frame) {
        if (frame.empty() || frame.size() > 128 || frame[0] != kKycFrameStartByte) {
            std::abort();
        }
        nSent += frame.size();
        ++nFrames;
    }
    source.Close();

    switch (count.result) {
        case ECountResult::Ok:
            if (next != ENextFrame::End || nSent != count.nTotal || count.nTotal == 0 ||
                nFrames != count.nFrames || count.fault.kind != EFileFault::None) {
                std::abort();
            }
            break;
        case ECountResult::FormatError:
            // The transfer pass stops at the line the count names as the first problem.
            if (next != ENextFrame::FormatError || nSent > count.nTotal ||
                count.fault.kind == EFileFault::None || count.fault.nPosition != nFrames + 1) {
                std::abort();
            }
            break;
        case ECountResult::Empty:
            if (count.nTotal != 0 || (next != ENextFrame::FormatError && next != ENextFrame::End)) {
                std::abort();
            }
            break;
        case ECountResult::OpenFailed:
        case ECountResult::ReadFailed:
            std::abort();
    }
    return 0;
}
