// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/OrniiiFile.h"

#include "app/ControlIds.h"
#include "app/DeviceFamilies.h"
#include "app/RegularFile.h"

// An empty file passes the record test and fails the second one; ClassifyCount tells the empty
// total first, which gives the same text.
SFileCount CountOrniiiLength(uint64_t nLength) {
    const uint64_t nRecords = nLength / kOrniiiRecordBytes;
    const uint64_t nLeft = nLength % kOrniiiRecordBytes;
    const SFileFault fault =
        nLeft == 0 ? SFileFault{} : SFileFault{EFileFault::CutShort, nRecords + 1, nLeft};
    return ClassifyCount(nLength, nRecords, fault);
}

std::optional<QStringView> OrniiiCountFailureText(ECountResult result) {
    const std::optional<ERunEnd> end = CountEnd(*FindDeviceFamily(DEVICE_ORNIII), result);
    if (!end) {
        return std::nullopt;
    }
    return RunEndMessage(*end)->text;
}

std::optional<QStringView> CheckOrniiiFileLength(uint64_t nLength) {
    return OrniiiCountFailureText(CountOrniiiLength(nLength).result);
}

SFileCount COrniiiRecordSource::Count(const QString& strPath) {
    if (!Open(strPath)) {
        return {ECountResult::OpenFailed, 0, 0, {}};
    }
    return CountOrniiiLength(static_cast<uint64_t>(m_file.size()));
}

bool COrniiiRecordSource::Open(const QString& strPath) {
    return m_file.isOpen() || OpenRegularFile(m_file, strPath, QIODevice::Unbuffered);
}

void COrniiiRecordSource::Close() {
    m_file.close();
}

ENextFrame COrniiiRecordSource::Next(std::vector<uint8_t>& frame) {
    frame.resize(kOrniiiRecordBytes);
    const qint64 nRead = m_file.read(reinterpret_cast<char*>(frame.data()), kOrniiiRecordBytes);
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
