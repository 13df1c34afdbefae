// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StopRequest.h"

#include <cstdlib>
#include <thread>

#include "platform/Clock.h"
#include "platform/StopRequestBook.h"
#include "platform/win32/StopWake.h"

namespace {

HANDLE g_hWake = nullptr;

// Every request, from the console or from the parent run, comes here on a thread of its own.
void TakeRequest(EStopRequest request) {
    const bool bAtOnce = NoteStopRequest(request);
    SetEvent(g_hWake);
    if (bAtOnce) {
        SayLastWords();
        ExitProcess(UINT(StopExitStatus()));
    }
}

EStopRequest RequestOfEvent(DWORD nEvent) {
    switch (nEvent) {
        case CTRL_CLOSE_EVENT:
            return EStopRequest::HangUp;
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            return EStopRequest::Terminate;
        default:
            return EStopRequest::Interrupt;
    }
}

// The system calls this on a thread of its own. Once it returns from a close, log-off or shutdown
// event the system ends the program, so it waits there for the run to come to its end instead.
BOOL WINAPI TakeConsoleEvent(DWORD nEvent) {
    TakeRequest(RequestOfEvent(nEvent));
    if (nEvent == CTRL_CLOSE_EVENT || nEvent == CTRL_LOGOFF_EVENT ||
        nEvent == CTRL_SHUTDOWN_EVENT) {
        Sleep(INFINITE);
    }
    return TRUE;
}

EStopRequest RequestOfByte(char byRequest) {
    switch (byRequest) {
        case char(EStopRequest::HangUp):
            return EStopRequest::HangUp;
        case char(EStopRequest::Terminate):
            return EStopRequest::Terminate;
        default:
            return EStopRequest::Interrupt;
    }
}

// The parent's requests, one byte each; the pipe's end, also before the first byte, is the
// parent's end, which stops this run as a Terminate does.
void FollowTheParentRun(HANDLE hRequests) {
    for (;;) {
        char byRequest = 0;
        DWORD nRead = 0;
        if (!ReadFile(hRequests, &byRequest, 1, &nRead, nullptr) || nRead == 0) {
            break;
        }
        TakeRequest(RequestOfByte(byRequest));
    }
    CloseHandle(hRequests);
    TakeRequest(EStopRequest::Terminate);
}

// The handle this process inherited from the run that started it; none for a run started
// otherwise. The mark is taken away, so that nothing this run starts sees it.
HANDLE ParentRequests() {
    wchar_t achValue[32] = {};
    const DWORD nLength = GetEnvironmentVariableW(kSpawnedByVariable, achValue, 32);
    if (nLength == 0 || nLength >= 32) {
        return nullptr;
    }
    SetEnvironmentVariableW(kSpawnedByVariable, nullptr);
    const auto hRequests = reinterpret_cast<HANDLE>(std::wcstoull(achValue, nullptr, 10));
    return GetFileType(hRequests) == FILE_TYPE_PIPE ? hRequests : nullptr;
}

}  // namespace

HANDLE StopWakeEvent() {
    return g_hWake;
}

void InstallStopRequests() {
    if (g_hWake != nullptr) {
        return;
    }
    g_hWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    SetConsoleCtrlHandler(TakeConsoleEvent, TRUE);
    if (const HANDLE hRequests = ParentRequests()) {
        std::thread(FollowTheParentRun, hRequests).detach();
    }
}

bool WaitForStopRequest(uint32_t nMs) {
    const uint32_t nStartMs = TickCountMs();
    for (uint32_t nSpentMs = 0; !IsStopRequested() && nSpentMs < nMs;
         nSpentMs = TickCountMs() - nStartMs) {
        if (g_hWake == nullptr) {
            SleepMs(nMs - nSpentMs);
            continue;
        }
        WaitForSingleObject(g_hWake, nMs - nSpentMs);
    }
    return IsStopRequested();
}
