// SPDX-License-Identifier: GPL-3.0-or-later
#include "KycFrames.h"

namespace {
// Builds the text of a .kyc file together with the binary frames it encodes, both from the same
// computed bytes.
constexpr uint8_t kColonByte = 0x3A;
}

QByteArray KycOfFrames(int nFrames, int nBytes, std::vector<std::vector<uint8_t>>& frames) {
    QByteArray content;
    for (int nLine = 0; nLine < nFrames; ++nLine) {
        std::vector<uint8_t> frame{kColonByte};
        QByteArray line = ":";
        for (int i = 0; i < nBytes; ++i) {
            const auto byValue = static_cast<uint8_t>((nLine * 97 + i * 31) & 0xFF);
            frame.push_back(byValue);
            line += QByteArray::number(byValue, 16).rightJustified(2, '0').toUpper();
        }
        frames.push_back(frame);
        content += line + "\r\n";
    }
    return content;
}
