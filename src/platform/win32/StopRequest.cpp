// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StopRequest.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/win32/StopWake.h"

namespace {

// As a shell counts the status of a program a signal ended.
constexpr int kExitSignalBase = 128;

std::atomic<int> g_nRequests{0};
std::atomic<int> g_nFirstRequest{0};

std::mutex g_mutex;
std::vector<EStopRequest> g_requests;
std::function<void()> g_lastWords;
bool g_bCountEvery = false;

// Held while the last words are said, so that whoever replaces them waits until they are out.
std::mutex g_lastWordsMutex;

HANDLE g_hWake = nullptr;

// The requests taken, in order; true when this one is to end the program at once.
bool NoteRequest(EStopRequest request) {
    const std::lock_guard lock(g_mutex);
    g_requests.push_back(request);
    int nNone = 0;
    g_nFirstRequest.compare_exchange_strong(nNone, int(request));
    g_nRequests.fetch_add(1);
    return !g_bCountEvery && g_requests.size() > 1;
}

void SayLastWords() {
    const std::lock_guard saying(g_lastWordsMutex);
    std::function<void()> lastWords;
    {
        const std::lock_guard lock(g_mutex);
        lastWords = g_lastWords;
    }
    if (lastWords) {
        lastWords();
    }
}

// Every request, from the console or from the parent run, comes here on a thread of its own.
void TakeRequest(EStopRequest request) {
    const bool bAtOnce = NoteRequest(request);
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

bool IsStopRequested() {
    return g_nRequests.load() > 0;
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

int StopExitStatus() {
    const int nRequest = g_nFirstRequest.load();
    return kExitSignalBase + (nRequest != 0 ? nRequest : int(EStopRequest::Interrupt));
}

void SetLastWords(std::function<void()> lastWords) {
    const std::lock_guard saying(g_lastWordsMutex);
    const std::lock_guard lock(g_mutex);
    g_lastWords = std::move(lastWords);
}

void CountEveryStopRequest() {
    const std::lock_guard lock(g_mutex);
    g_bCountEvery = true;
}

int StopRequestCount() {
    return g_nRequests.load();
}

EStopRequest StopRequestAt(int nIndex) {
    const std::lock_guard lock(g_mutex);
    return nIndex >= 0 && size_t(nIndex) < g_requests.size() ? g_requests[size_t(nIndex)]
                                                             : EStopRequest::Interrupt;
}
