// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ZokFile.h"

bool CZokRecordReader::Open(const std::string& strPath) {
    return m_file.Open(strPath);
}

void CZokRecordReader::Close() {
    m_file.Close();
}

ERecordRead CZokRecordReader::ReadRecord(std::vector<uint8_t>& record) {
    char chLength = 0;
    const int64_t nLengthRead = m_file.Read(&chLength, 1);
    if (nLengthRead <= 0) {
        record.clear();
        return nLengthRead < 0 ? ERecordRead::Error : ERecordRead::End;
    }
    const uint8_t nLength = static_cast<uint8_t>(chLength);
    record.assign(1, nLength);
    if (nLength == 0) {
        return ERecordRead::ZeroLength;
    }
    record.resize(nLength);
    const int64_t nPayload = nLength - 1;
    const int64_t nRead = m_file.Read(record.data() + 1, nPayload);
    if (nRead < 0) {
        return ERecordRead::Error;
    }
    if (nRead < nPayload) {
        record.resize(1 + size_t(nRead));
        return ERecordRead::Truncated;
    }
    return ERecordRead::Record;
}

SFileCount CountZokFile(const std::string& strPath) {
    std::vector<uint8_t> sha256;
    return CountZokFile(strPath, sha256);
}

SFileCount CountZokFile(const std::string& strPath, std::vector<uint8_t>& sha256) {
    CZokRecordReader reader;
    if (!reader.Open(strPath)) {
        return {ECountResult::OpenFailed, 0, 0, {}};
    }
    uint64_t nTotal = 0;
    std::vector<uint8_t> record;
    for (uint64_t nRecord = 1;; ++nRecord) {
        const uint64_t nFrames = nRecord - 1;
        const ERecordRead read = reader.ReadRecord(record);
        if (read == ERecordRead::End) {
            sha256 = reader.Sha256();
            return ClassifyCount(nTotal, nFrames, {});
        }
        if (read == ERecordRead::Error) {
            return {ECountResult::ReadFailed, nTotal, nFrames, {EFileFault::ReadError, nRecord, 0}};
        }
        nTotal += record[0];
        if (read == ERecordRead::ZeroLength) {
            return {
                ECountResult::FormatError, nTotal, nFrames, {EFileFault::ZeroLength, nRecord, 0}};
        }
        if (read == ERecordRead::Truncated) {
            return {ECountResult::FormatError,
                    nTotal,
                    nFrames,
                    {EFileFault::CutShort, nRecord, record.size()}};
        }
    }
}

bool CZokFrameSource::Open(const std::string& strPath) {
    return m_reader.Open(strPath);
}

void CZokFrameSource::Close() {
    m_reader.Close();
}

ENextFrame CZokFrameSource::Next(std::vector<uint8_t>& frame) {
    switch (m_reader.ReadRecord(frame)) {
        case ERecordRead::Record:
            return ENextFrame::Frame;
        case ERecordRead::End:
            return ENextFrame::End;
        case ERecordRead::Error:
            return ENextFrame::ReadError;
        case ERecordRead::ZeroLength:
        case ERecordRead::Truncated:
            break;
    }
    return ENextFrame::FormatError;
}
