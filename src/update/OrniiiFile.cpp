// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/OrniiiFile.h"

#include "update/FileEnds.h"

namespace {

constexpr size_t kCountChunkBytes = 64 * 1024;

SFileCount ReadFailedAt(uint64_t nLength) {
    return {ECountResult::ReadFailed,
            nLength,
            nLength / kOrniiiRecordBytes,
            {EFileFault::ReadError, nLength / kOrniiiRecordBytes + 1, 0}};
}

}  // namespace

// An empty file passes the record test and fails the second one; ClassifyCount tells the empty
// total first, which gives the same text.
SFileCount CountOrniiiLength(uint64_t nLength) {
    const uint64_t nRecords = nLength / kOrniiiRecordBytes;
    const uint64_t nLeft = nLength % kOrniiiRecordBytes;
    const SFileFault fault =
        nLeft == 0 ? SFileFault{} : SFileFault{EFileFault::CutShort, nRecords + 1, nLeft};
    return ClassifyCount(nLength, nRecords, fault);
}

std::optional<std::string_view> OrniiiCountFailureText(ECountResult result) {
    const std::optional<ERunEnd> end = CountEnd(kOrniiiFileEnds, result);
    if (!end) {
        return std::nullopt;
    }
    return RunEndMessage(*end)->text;
}

std::optional<std::string_view> CheckOrniiiFileLength(uint64_t nLength) {
    return OrniiiCountFailureText(CountOrniiiLength(nLength).result);
}

// The length is what was read: a file that grows or shrinks meanwhile is measured as hashed.
SFileCount COrniiiRecordSource::Count(const std::string& strPath) {
    m_countedSha256.clear();
    if (!Open(strPath)) {
        return {ECountResult::OpenFailed, 0, 0, {}};
    }
    std::vector<uint8_t> chunk(kCountChunkBytes);
    uint64_t nLength = 0;
    for (int64_t nRead = 0; (nRead = m_file.Read(chunk.data(), int64_t(chunk.size()))) != 0;) {
        if (nRead < 0) {
            return ReadFailedAt(nLength);
        }
        nLength += static_cast<uint64_t>(nRead);
    }
    m_countedSha256 = m_file.Sha256();
    if (!m_file.Rewind()) {
        m_countedSha256.clear();
        return ReadFailedAt(nLength);
    }
    return CountOrniiiLength(nLength);
}

bool COrniiiRecordSource::Open(const std::string& strPath) {
    return m_file.IsOpen() || m_file.Open(strPath);
}

void COrniiiRecordSource::Close() {
    m_file.Close();
}

ENextFrame COrniiiRecordSource::Next(std::vector<uint8_t>& frame) {
    frame.resize(kOrniiiRecordBytes);
    const int64_t nRead = m_file.Read(frame.data(), kOrniiiRecordBytes);
    if (nRead <= 0) {
        frame.clear();
        return nRead < 0 ? ENextFrame::ReadError : ENextFrame::End;
    }
    if (static_cast<uint64_t>(nRead) < kOrniiiRecordBytes) {
        frame.resize(static_cast<size_t>(nRead));
        return ENextFrame::FormatError;
    }
    return ENextFrame::Frame;
}
