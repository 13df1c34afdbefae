// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialLine.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/PortDeviceName.h"
#include "platform/win32/PortGone.h"

namespace {
// How much longer than its own time-out a transfer is waited for before it is cancelled: the
// driver ends it at that time-out, so this only bounds a driver that does not.
constexpr DWORD kDriverLateMs = 1000;
// A read's time-out of zero would mean none at all to the driver.
constexpr DWORD kShortestReadMs = 1;
constexpr DWORD kAllPurged = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
constexpr DWORD kOutputPurged = PURGE_TXABORT | PURGE_TXCLEAR;

// The wait for a transfer of that time-out, short of INFINITE however long the time-out is.
DWORD WaitLimitMs(DWORD nTransferMs) {
    return nTransferMs < INFINITE - 1 - kDriverLateMs ? nTransferMs + kDriverLateMs : INFINITE - 1;
}

// 8N1 without any flow control, every byte passed as it came; the control lines stay as the
// port had them, unless they served a handshake.
bool SetRawLine(HANDLE hPort, uint32_t nBaudRate) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(hPort, &dcb)) {
        return false;
    }
    dcb.BaudRate = nBaudRate;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    if (dcb.fDtrControl == DTR_CONTROL_HANDSHAKE) {
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
    }
    if (dcb.fRtsControl == RTS_CONTROL_HANDSHAKE || dcb.fRtsControl == RTS_CONTROL_TOGGLE) {
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
    }
    return SetCommState(hPort, &dcb) != FALSE;
}

// A completion event of one transfer, released when the transfer has ended.
class CTransferEvent {
public:
    CTransferEvent() : m_hEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CTransferEvent() {
        if (m_hEvent != nullptr) {
            CloseHandle(m_hEvent);
        }
    }
    CTransferEvent(const CTransferEvent&) = delete;
    CTransferEvent& operator=(const CTransferEvent&) = delete;
    HANDLE Handle() const { return m_hEvent; }

private:
    HANDLE m_hEvent;
};

struct STransferEnd {
    DWORD nMoved = 0;
    // The system's error when the transfer failed; ERROR_SUCCESS when it ended by itself.
    DWORD nError = ERROR_SUCCESS;
    // Whether it ran past its time and was cancelled here.
    bool bCancelled = false;
};
}  // namespace

struct CSerialLine::SOpenLine {
    HANDLE hPort = INVALID_HANDLE_VALUE;
    std::string strPortName;
    uint32_t nBaudRate = 0;
    // The driver's time-outs as last given: a transfer sets them only when its own differ.
    bool bTimeoutsSet = false;
    DWORD nReadTimeoutMs = 0;
    DWORD nWriteTimeoutMs = 0;

    ~SOpenLine() { LetGo(); }

    bool IsUsable() const { return hPort != INVALID_HANDLE_VALUE; }

    // On a close, or once the device has gone: the port is free for others at once.
    void LetGo() {
        if (hPort != INVALID_HANDLE_VALUE) {
            CloseHandle(hPort);
            hPort = INVALID_HANDLE_VALUE;
        }
    }

    // A failure that tells of the device gone ends the line.
    void NoteFailure(DWORD nError) {
        if (IsPortGoneError(nError)) {
            LetGo();
        }
    }

    // The driver ends a read when all its bytes are there or its constant time is up, handing
    // over what did arrive; a write when all bytes are handed over or its time is up.
    bool SetTimeouts(DWORD nReadMs, DWORD nWriteMs) {
        if (bTimeoutsSet && nReadMs == nReadTimeoutMs && nWriteMs == nWriteTimeoutMs) {
            return true;
        }
        COMMTIMEOUTS timeouts{};
        timeouts.ReadTotalTimeoutConstant = nReadMs;
        timeouts.WriteTotalTimeoutConstant = nWriteMs;
        if (!SetCommTimeouts(hPort, &timeouts)) {
            NoteFailure(GetLastError());
            return false;
        }
        bTimeoutsSet = true;
        nReadTimeoutMs = nReadMs;
        nWriteTimeoutMs = nWriteMs;
        return true;
    }

    // Starts the transfer and waits for its end; one that outlives its time and the driver's
    // lateness is cancelled, and its end awaited, since its buffer is the caller's.
    template <typename TStart>
    STransferEnd Transfer(TStart start, DWORD nWaitMs) {
        STransferEnd end;
        CTransferEvent event;
        if (event.Handle() == nullptr) {
            end.nError = GetLastError();
            return end;
        }
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.Handle();
        if (!start(&overlapped)) {
            end.nError = GetLastError();
            if (end.nError != ERROR_IO_PENDING) {
                return end;
            }
            if (WaitForSingleObject(event.Handle(), nWaitMs) != WAIT_OBJECT_0) {
                CancelIo(hPort);
                end.bCancelled = true;
            }
        }
        end.nError = GetOverlappedResult(hPort, &overlapped, &end.nMoved, TRUE) != FALSE
                         ? ERROR_SUCCESS
                         : GetLastError();
        return end;
    }

    // A transfer's failure, except the end of one cancelled here and a time-out, which Wine
    // reports as a failure where Windows ends the transfer short.
    void NoteEnd(const STransferEnd& end) {
        if (end.nError == ERROR_SUCCESS || IsTimeoutError(end.nError) ||
            (end.bCancelled && end.nError == ERROR_OPERATION_ABORTED)) {
            return;
        }
        NoteFailure(end.nError);
    }
};

CSerialLine::CSerialLine() = default;

CSerialLine::~CSerialLine() = default;

bool CSerialLine::Open(const std::string& strPortName, uint32_t nBaudRate) {
    if (m_line && m_line->IsUsable()) {
        return false;
    }
    m_line.reset();
    const std::wstring strDevice = PortDevicePath(strPortName);
    if (nBaudRate == 0 || strDevice.empty()) {
        return false;
    }
    auto line = std::make_unique<SOpenLine>();
    line->hPort = CreateFileW(strDevice.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (!line->IsUsable() || GetFileType(line->hPort) != FILE_TYPE_CHAR ||
        !SetRawLine(line->hPort, nBaudRate)) {
        return false;
    }
    line->strPortName = strPortName;
    line->nBaudRate = nBaudRate;
    if (!line->SetTimeouts(kShortestReadMs, WriteLimitMs(0, nBaudRate)) ||
        !PurgeComm(line->hPort, kAllPurged)) {
        return false;
    }
    m_line = std::move(line);
    return true;
}

void CSerialLine::Close() {
    m_line.reset();
}

// The port's error state is read without touching its queues; a removed device refuses it.
bool CSerialLine::IsOpen() const {
    if (!m_line || !m_line->IsUsable()) {
        return false;
    }
    DWORD nErrors = 0;
    COMSTAT status{};
    if (!ClearCommError(m_line->hPort, &nErrors, &status)) {
        m_line->NoteFailure(GetLastError());
    }
    return m_line->IsUsable();
}

intptr_t CSerialLine::NativeHandle() const {
    return m_line && m_line->IsUsable() ? reinterpret_cast<intptr_t>(m_line->hPort) : -1;
}

std::string CSerialLine::PortName() const {
    return m_line ? m_line->strPortName : std::string();
}

size_t CSerialLine::Read(uint8_t* pData, size_t nCount, uint32_t nTimeoutMs) {
    if (!m_line || !m_line->IsUsable() || nCount == 0) {
        return 0;
    }
    SOpenLine& line = *m_line;
    const DWORD nReadMs = std::max<DWORD>(nTimeoutMs, kShortestReadMs);
    if (!line.SetTimeouts(nReadMs, line.nWriteTimeoutMs)) {
        return 0;
    }
    const auto nWanted = DWORD(std::min<size_t>(nCount, MAXDWORD));
    const STransferEnd end = line.Transfer(
        [&](OVERLAPPED* pOverlapped) {
            return ReadFile(line.hPort, pData, nWanted, nullptr, pOverlapped) != FALSE;
        },
        WaitLimitMs(nReadMs));
    line.NoteEnd(end);
    return std::min<size_t>(end.nMoved, nCount);
}

bool CSerialLine::Write(const uint8_t* pData, size_t nCount) {
    if (!m_line || !m_line->IsUsable() || nCount > MAXDWORD) {
        return false;
    }
    SOpenLine& line = *m_line;
    const DWORD nLimitMs = WriteLimitMs(nCount, line.nBaudRate);
    if (!line.SetTimeouts(line.nReadTimeoutMs, nLimitMs)) {
        return false;
    }
    const STransferEnd end = line.Transfer(
        [&](OVERLAPPED* pOverlapped) {
            return WriteFile(line.hPort, pData, DWORD(nCount), nullptr, pOverlapped) != FALSE;
        },
        WaitLimitMs(nLimitMs));
    line.NoteEnd(end);
    if (end.nError == ERROR_SUCCESS && end.nMoved == nCount) {
        return true;
    }
    if (line.IsUsable()) {
        PurgeComm(line.hPort, kOutputPurged);
    }
    return false;
}

bool CSerialLine::Purge() {
    if (!m_line || !m_line->IsUsable()) {
        return false;
    }
    if (!PurgeComm(m_line->hPort, kAllPurged)) {
        m_line->NoteFailure(GetLastError());
        return false;
    }
    return true;
}
