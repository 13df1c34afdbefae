// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a .kyc file: a line that decodes must give back exactly its own digits, and its
// frame must weigh what the line weighs.
#include <QByteArray>
#include <cstdlib>
#include <vector>

#include "update/KycFile.h"

namespace {

QByteArray EncodeFrame(const std::vector<uint8_t>& frame) {
    QByteArray line(1, kKycLineStart);
    for (size_t i = 1; i < frame.size(); ++i) {
        line.append(QByteArray::number(frame[i] >> 4, 16).toUpper());
        line.append(QByteArray::number(frame[i] & 0x0F, 16).toUpper());
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    const QByteArray line(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    std::vector<uint8_t> frame;
    const uint64_t nWeight = KycLineWeight(line);
    if (!DecodeKycLine(line, frame)) {
        return 0;
    }
    if (frame.empty() || frame.size() > 128 || frame[0] != kKycFrameStartByte ||
        frame.size() != nWeight || EncodeFrame(frame) != line) {
        std::abort();
    }
    return 0;
}
