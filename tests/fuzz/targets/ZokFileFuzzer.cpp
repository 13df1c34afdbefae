// SPDX-License-Identifier: GPL-3.0-or-later
// A Zo-Ke update file through both passes: a file the count accepts must go out as the very
// bytes of the file, record by record, each led by its own length; a refused one is refused at
// the record where the transfer pass stops.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzInputFile.h"
#include "update/ZokFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    static CFuzzInputFile input;
    const QString& strPath = input.Write(pData, nSize);

    const SFileCount count = CountZokFile(strPath);
    CZokFrameSource source;
    if (!source.Open(strPath)) {
        std::abort();
    }
    std::vector<uint8_t> sent;
    uint64_t nFrames = 0;
    ENextFrame next;
    std::vector<uint8_t> frame;
    while ((next = source.Next(frame)) == ENextFrame::Frame) {
        if (frame.empty() || frame[0] != frame.size()) {
            std::abort();
        }
        sent.insert(sent.end(), frame.begin(), frame.end());
        ++nFrames;
    }
    source.Close();

    const bool bSentIsPrefix =
        sent.empty() || (sent.size() <= nSize && std::memcmp(sent.data(), pData, sent.size()) == 0);
    switch (count.result) {
        case ECountResult::Ok:
            if (next != ENextFrame::End || sent.size() != nSize || count.nTotal != nSize ||
                !bSentIsPrefix || count.nFrames != nFrames) {
                std::abort();
            }
            break;
        case ECountResult::FormatError:
            if (next != ENextFrame::FormatError || !bSentIsPrefix || count.nFrames != nFrames ||
                count.fault.nPosition != nFrames + 1) {
                std::abort();
            }
            break;
        case ECountResult::Empty:
            if (count.nTotal != 0 || (nSize != 0 && next != ENextFrame::FormatError)) {
                std::abort();
            }
            break;
        case ECountResult::OpenFailed:
        case ECountResult::ReadFailed:
            std::abort();
    }
    return 0;
}
