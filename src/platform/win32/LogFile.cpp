// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LogFile.h"

#include "platform/win32/DiskFile.h"
#include "platform/win32/SystemReason.h"

struct CLogFile::SHandle {
    HANDLE hFile = INVALID_HANDLE_VALUE;
};

namespace {

// Every process of this program appends to the log, and anyone may read it meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The lock is one byte far past any log's end: a lock on Windows keeps others from reading what
// it covers, and readers of the log must not wait for a writer.
constexpr DWORD kLockOffsetLow = 0xFFFFFFF0u;
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFFu;

OVERLAPPED AtOffset(uint64_t nOffset) {
    OVERLAPPED at{};
    at.Offset = DWORD(nOffset);
    at.OffsetHigh = DWORD(nOffset >> 32);
    return at;
}

OVERLAPPED LockPlace() {
    OVERLAPPED at{};
    at.Offset = kLockOffsetLow;
    at.OffsetHigh = kLockOffsetHigh;
    return at;
}

SFileFailure SystemFailure(DWORD nError) {
    return {false, SystemReason(nError)};
}

// Read access, where the log grants it, shows whether its last line was ended.
HANDLE OpenOrCreate(const std::string& strName, SFileFailure& failure) {
    DWORD nError = 0;
    const HANDLE hFile = OpenDiskFile(strName, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_ALWAYS,
                                      failure, nError);
    if (hFile != INVALID_HANDLE_VALUE || nError != ERROR_ACCESS_DENIED) {
        return hFile;
    }
    return OpenDiskFile(strName, GENERIC_WRITE, kShareAll, OPEN_ALWAYS, failure, nError);
}

// A log that cannot be read back is taken as ended.
bool EndsWithLineFeed(HANDLE hFile, uint64_t nSize) {
    char ch = '\n';
    DWORD nRead = 0;
    OVERLAPPED at = AtOffset(nSize - 1);
    return !ReadFile(hFile, &ch, 1, &nRead, &at) || nRead != 1 || ch == '\n';
}

// 0 when every byte was taken at the end; kTakenInPart when the system took none and named no
// error.
constexpr DWORD kTakenInPart = MAXDWORD;

DWORD WriteAllAt(HANDLE hFile, uint64_t nOffset, const std::string& bytes) {
    for (size_t nDone = 0; nDone < bytes.size();) {
        const size_t nLeft = bytes.size() - nDone;
        DWORD nWritten = 0;
        OVERLAPPED at = AtOffset(nOffset + nDone);
        if (!WriteFile(hFile, bytes.data() + nDone, nLeft > MAXDWORD ? MAXDWORD : DWORD(nLeft),
                       &nWritten, &at)) {
            return GetLastError();
        }
        if (nWritten == 0) {
            return kTakenInPart;
        }
        nDone += nWritten;
    }
    return 0;
}

void CutTo(HANDLE hFile, uint64_t nSize) {
    LARGE_INTEGER end{};
    end.QuadPart = LONGLONG(nSize);
    if (SetFilePointerEx(hFile, end, nullptr, FILE_BEGIN)) {
        SetEndOfFile(hFile);
    }
}

}  // namespace

CLogFile::CLogFile() : m_handle(std::make_unique<SHandle>()) {}

CLogFile::~CLogFile() {
    Close();
}

bool CLogFile::Open(const std::string& strName) {
    Close();
    m_handle->hFile = OpenOrCreate(strName, m_failure);
    return IsOpen();
}

bool CLogFile::IsOpen() const {
    return m_handle->hFile != INVALID_HANDLE_VALUE;
}

void CLogFile::Close() {
    if (IsOpen()) {
        CloseHandle(m_handle->hFile);
        m_handle->hFile = INVALID_HANDLE_VALUE;
    }
}

std::optional<SFileIdentity> CLogFile::Identity() const {
    return HandleIdentity(m_handle->hFile);
}

ELogLock CLogFile::TryLock() {
    OVERLAPPED at = LockPlace();
    if (LockFileEx(m_handle->hFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at)) {
        return ELogLock::Taken;
    }
    const DWORD nError = GetLastError();
    if (nError == ERROR_LOCK_VIOLATION || nError == ERROR_IO_PENDING) {
        return ELogLock::HeldElsewhere;
    }
    m_failure = SystemFailure(nError);
    return ELogLock::Failed;
}

void CLogFile::Unlock() {
    OVERLAPPED at = LockPlace();
    UnlockFileEx(m_handle->hFile, 0, 1, 0, &at);
}

// Under the lock no other process of this program writes, so the end found stays the end.
bool CLogFile::AppendLine(std::string line) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_handle->hFile, &size)) {
        m_failure = SystemFailure(GetLastError());
        return false;
    }
    const uint64_t nSize = uint64_t(size.QuadPart);
    if (nSize > 0 && !EndsWithLineFeed(m_handle->hFile, nSize)) {
        line.insert(line.begin(), '\n');
    }
    if (const DWORD nError = WriteAllAt(m_handle->hFile, nSize, line); nError != 0) {
        CutTo(m_handle->hFile, nSize);
        m_failure = nError == kTakenInPart ? SFileFailure{false, {}, true} : SystemFailure(nError);
        return false;
    }
    return true;
}
