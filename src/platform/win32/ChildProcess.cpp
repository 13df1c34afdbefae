// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ChildProcess.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "platform/Clock.h"
#include "platform/win32/CommandLineQuoting.h"
#include "platform/win32/ModuleFileName.h"
#include "platform/win32/StopWake.h"
#include "platform/win32/WideText.h"

struct CChildProcess::SState {
    HANDLE hProcess = nullptr;
    HANDLE hOutput = nullptr;
    HANDLE hRequests = nullptr;
    bool bOutputClosed = false;
    bool bKilled = false;
};

namespace {

// An anonymous pipe cannot be waited for: while children run, their output is looked at again
// after this long.
constexpr uint32_t kLookAgainMs = 5;
constexpr DWORD kReadChunk = 4096;
// What a child that was killed ends with; its exit status is then none.
constexpr UINT kKilledStatus = 1;
// Exit codes from here up are the system's for a crash (an access violation, a stack overflow)
// or an unhandled Ctrl+C.
constexpr DWORD kFirstFailureStatus = 0xC0000000u;

void CloseIfOpen(HANDLE& hHandle) {
    if (hHandle != nullptr) {
        CloseHandle(hHandle);
        hHandle = nullptr;
    }
}

bool HasExited(const CChildProcess::SState& state) {
    return state.hProcess != nullptr && WaitForSingleObject(state.hProcess, 0) == WAIT_OBJECT_0;
}

// The environment of a run this program starts: its own, and the handle of the pipe its stop
// requests come through.
std::wstring ChildEnvironment(HANDLE hRequests) {
    std::wstring block;
    const std::wstring mark = std::wstring(kSpawnedByVariable) + L'=';
    wchar_t* pEnvironment = GetEnvironmentStringsW();
    for (const wchar_t* pEntry = pEnvironment; pEntry != nullptr && *pEntry != L'\0';
         pEntry += std::wcslen(pEntry) + 1) {
        if (std::wcsncmp(pEntry, mark.c_str(), mark.size()) != 0) {
            block.append(pEntry).push_back(L'\0');
        }
    }
    FreeEnvironmentStringsW(pEnvironment);
    block.append(mark + std::to_wstring(reinterpret_cast<uintptr_t>(hRequests))).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

HANDLE OpenNullInput() {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       OPEN_EXISTING, 0, nullptr);
}

// The handles the child inherits. Only they are inheritable, and only until the child has
// started, so that no other child this program starts keeps a pipe of this one open.
struct SChildEnds {
    HANDLE hInput = INVALID_HANDLE_VALUE;
    HANDLE hOutputWrite = nullptr;
    HANDLE hRequestsRead = nullptr;

    ~SChildEnds() {
        if (hInput != INVALID_HANDLE_VALUE) {
            CloseHandle(hInput);
        }
        CloseIfOpen(hOutputWrite);
        CloseIfOpen(hRequestsRead);
    }
};

bool MakePipes(SChildEnds& ends, HANDLE& hOutputRead, HANDLE& hRequestsWrite) {
    if (!CreatePipe(&hOutputRead, &ends.hOutputWrite, nullptr, 0)) {
        return false;
    }
    if (!CreatePipe(&ends.hRequestsRead, &hRequestsWrite, nullptr, 0)) {
        return false;
    }
    ends.hInput = OpenNullInput();
    return ends.hInput != INVALID_HANDLE_VALUE &&
           SetHandleInformation(ends.hOutputWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) &&
           SetHandleInformation(ends.hRequestsRead, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

// In a process group of its own, where a Ctrl+C at the console does not reach it: it comes
// through the requests' pipe instead, as this program passes it on.
HANDLE CreateChild(const std::wstring& program, std::wstring commandLine, SChildEnds& ends) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ends.hInput;
    startup.hStdOutput = ends.hOutputWrite;
    startup.hStdError = ends.hOutputWrite;
    std::wstring environment = ChildEnvironment(ends.hRequestsRead);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                        nullptr, &startup, &started)) {
        return nullptr;
    }
    CloseHandle(started.hThread);
    return started.hProcess;
}

}  // namespace

std::string OwnProgramPath() {
    return ToUtf8(ModuleFileName());
}

CChildProcess::CChildProcess() : m_state(std::make_unique<SState>()) {}

CChildProcess::~CChildProcess() {
    if (m_state->hProcess != nullptr && !HasExited(*m_state)) {
        Kill();
        WaitForSingleObject(m_state->hProcess, INFINITE);
    }
    CloseIfOpen(m_state->hProcess);
    CloseIfOpen(m_state->hOutput);
    CloseIfOpen(m_state->hRequests);
}

bool CChildProcess::Start(const std::string& strProgram, const std::vector<std::string>& args) {
    const std::wstring program = ToWide(strProgram);
    std::vector<std::wstring> words{program};
    for (const std::string& strArg : args) {
        words.push_back(ToWide(strArg));
    }
    HANDLE hOutputRead = nullptr;
    HANDLE hRequestsWrite = nullptr;
    HANDLE hProcess = nullptr;
    {
        SChildEnds ends;
        if (MakePipes(ends, hOutputRead, hRequestsWrite)) {
            hProcess = CreateChild(program, QuotedCommandLine(words), ends);
        }
    }
    if (hProcess == nullptr) {
        CloseIfOpen(hOutputRead);
        CloseIfOpen(hRequestsWrite);
        return false;
    }
    *m_state = SState{hProcess, hOutputRead, hRequestsWrite, false, false};
    return true;
}

// Once the child has ended, everything it wrote is in the pipe: what is there then is the rest,
// whoever else may still hold the pipe's other end.
std::string CChildProcess::TakeOutput() {
    std::string strOutput;
    while (m_state->hOutput != nullptr) {
        const bool bExited = HasExited(*m_state);
        DWORD nWaiting = 0;
        if (!PeekNamedPipe(m_state->hOutput, nullptr, 0, nullptr, &nWaiting, nullptr) ||
            (nWaiting == 0 && bExited)) {
            CloseIfOpen(m_state->hOutput);
            m_state->bOutputClosed = true;
            break;
        }
        if (nWaiting == 0) {
            break;
        }
        char abyChunk[kReadChunk];
        DWORD nRead = 0;
        if (!ReadFile(m_state->hOutput, abyChunk, std::min(nWaiting, kReadChunk), &nRead,
                      nullptr)) {
            continue;
        }
        strOutput.append(abyChunk, nRead);
    }
    return strOutput;
}

bool CChildProcess::HasEnded() {
    return HasExited(*m_state) && m_state->bOutputClosed;
}

std::optional<int> CChildProcess::ExitCode() const {
    DWORD nCode = 0;
    if (!HasExited(*m_state) || m_state->bKilled ||
        !GetExitCodeProcess(m_state->hProcess, &nCode) || nCode >= kFirstFailureStatus) {
        return std::nullopt;
    }
    return int(nCode);
}

void CChildProcess::PassOn(EStopRequest request) {
    if (m_state->hRequests != nullptr && !HasExited(*m_state)) {
        const char byRequest = char(request);
        DWORD nWritten = 0;
        WriteFile(m_state->hRequests, &byRequest, 1, &nWritten, nullptr);
    }
}

void CChildProcess::Kill() {
    if (m_state->hProcess != nullptr && !HasExited(*m_state)) {
        m_state->bKilled = TerminateProcess(m_state->hProcess, kKilledStatus) != 0;
    }
}

// True when one of the children has written or ended: there is something to take.
static bool HasNews(const std::vector<const CChildProcess::SState*>& states) {
    for (const CChildProcess::SState* pState : states) {
        const CChildProcess::SState& state = *pState;
        DWORD nWaiting = 0;
        if (state.hOutput != nullptr &&
            (!PeekNamedPipe(state.hOutput, nullptr, 0, nullptr, &nWaiting, nullptr) ||
             nWaiting > 0 || HasExited(state))) {
            return true;
        }
    }
    return false;
}

// The ends of the children and a stop request are waited for; their output is looked at again
// every few milliseconds.
void WaitForChildren(const std::vector<CChildProcess*>& children, uint32_t nMs) {
    std::vector<HANDLE> waits;
    if (StopWakeEvent() != nullptr) {
        waits.push_back(StopWakeEvent());
    }
    std::vector<const CChildProcess::SState*> states;
    for (CChildProcess* pChild : children) {
        states.push_back(pChild->m_state.get());
        if (!HasExited(*states.back()) && states.back()->hProcess != nullptr &&
            waits.size() < MAXIMUM_WAIT_OBJECTS) {
            waits.push_back(states.back()->hProcess);
        }
    }
    const uint32_t nStartMs = TickCountMs();
    for (uint32_t nSpentMs = 0; nSpentMs < nMs && !HasNews(states);
         nSpentMs = TickCountMs() - nStartMs) {
        const DWORD nSliceMs = std::min(nMs - nSpentMs, kLookAgainMs);
        if (waits.empty()) {
            Sleep(nSliceMs);
        } else if (WaitForMultipleObjects(DWORD(waits.size()), waits.data(), FALSE, nSliceMs) !=
                   WAIT_TIMEOUT) {
            return;
        }
    }
}
