// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomUpdateFiles.h"

#include <cstdio>
#include <functional>

#include "CFrameAssembler.h"

namespace {

constexpr int kMaxFrames = 10;
constexpr size_t kMaxKycRecordBytes = 127;
constexpr size_t kMaxZokRecordBytes = 255;
constexpr size_t kOrniiiRecordBytes = 24;
constexpr uint8_t kKycFrameStart = 0x3A;
// Most frames are short; now and then one is as long as its format allows.
constexpr size_t kShortFrameBytes = 16;
constexpr double kLongFrameShare = 0.1;

int Draw(std::mt19937& random, int nLow, int nHigh) {
    return std::uniform_int_distribution<int>(nLow, nHigh)(random);
}

bool Chance(std::mt19937& random, double dShare) {
    return std::bernoulli_distribution(dShare)(random);
}

std::vector<uint8_t> DrawBytes(std::mt19937& random, size_t nCount) {
    std::vector<uint8_t> bytes(nCount);
    for (uint8_t& nByte : bytes) {
        nByte = static_cast<uint8_t>(Draw(random, 0, 255));
    }
    return bytes;
}

size_t DrawLength(std::mt19937& random, size_t nMin, size_t nMax) {
    if (Chance(random, kLongFrameShare)) {
        return nMax;
    }
    return static_cast<size_t>(
        Draw(random, static_cast<int>(nMin), static_cast<int>(std::min(nMax, kShortFrameBytes))));
}

// The device ends a frame where a whole hex record ends; random bytes that begin with one, by
// chance, would be two frames to it and one to the file.
bool BeginsWithAWholeRecord(const std::vector<uint8_t>& frame) {
    for (size_t nLength = 1; nLength < frame.size(); ++nLength) {
        if (IsWholeHexRecord({frame.begin(), frame.begin() + static_cast<ptrdiff_t>(nLength)})) {
            return true;
        }
    }
    return false;
}

// An ESC line: the colon and the record's bytes as capital hexadecimal, LF or CR LF after it,
// the last line's end left out now and then.
std::vector<uint8_t> DrawKycFrame(std::mt19937& random) {
    std::vector<uint8_t> frame;
    do {
        frame = {kKycFrameStart};
        const std::vector<uint8_t> record =
            DrawBytes(random, DrawLength(random, 0, kMaxKycRecordBytes));
        frame.insert(frame.end(), record.begin(), record.end());
    } while (BeginsWithAWholeRecord(frame));
    return frame;
}

void AppendKycLine(std::string& content, const std::vector<uint8_t>& frame, bool bLast,
                   std::mt19937& random) {
    content.push_back(':');
    for (size_t i = 1; i < frame.size(); ++i) {
        char acHex[3];
        std::snprintf(acHex, sizeof acHex, "%02X", unsigned{frame[i]});
        content += acHex;
    }
    if (bLast && Chance(random, 0.3)) {
        return;
    }
    content.append(Chance(random, 0.5) ? "\r\n" : "\n");
}

std::vector<uint8_t> DrawZokFrame(std::mt19937& random) {
    const size_t nLength = DrawLength(random, 1, kMaxZokRecordBytes);
    std::vector<uint8_t> frame = DrawBytes(random, nLength);
    frame[0] = static_cast<uint8_t>(nLength);
    return frame;
}

std::vector<uint8_t> DrawOrniiiFrame(std::mt19937& random) {
    return DrawBytes(random, kOrniiiRecordBytes);
}

}  // namespace

SUpdateFile DrawUpdateFile(ESimFamily eFamily, std::mt19937& random) {
    const std::function<std::vector<uint8_t>(std::mt19937&)> drawFrame =
        eFamily == ESimFamily::Esc    ? DrawKycFrame
        : eFamily == ESimFamily::Zoke ? DrawZokFrame
                                      : DrawOrniiiFrame;
    SUpdateFile file;
    const int nFrames = Draw(random, 1, kMaxFrames);
    while (static_cast<int>(file.frames.size()) < nFrames) {
        std::vector<uint8_t> frame = drawFrame(random);
        if (file.frames.empty() || frame != file.frames.back()) {
            file.frames.push_back(std::move(frame));
        }
    }
    for (size_t i = 0; i < file.frames.size(); ++i) {
        if (eFamily == ESimFamily::Esc) {
            AppendKycLine(file.content, file.frames[i], i + 1 == file.frames.size(), random);
        } else {
            file.content.append(reinterpret_cast<const char*>(file.frames[i].data()),
                                static_cast<size_t>(file.frames[i].size()));
        }
    }
    return file;
}
