// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "platform/posix/StopWake.h"

// Runs other programs, each with its output and error text in one pipe, so that a single thread
// can follow several of them. Start creates the pipe and spawns the child; the caller then goes
// round WaitForChildren, TakeOutput and HasEnded. Those share SState, where the end has two
// halves: TakeOutput notes that the pipe has closed, HasEnded that the process was reaped. Both
// are needed, so a caller that stops taking output never sees the child end. A child still
// unreaped at destruction is killed and waited for.
extern char** environ;

struct CChildProcess::SState {
    // Stays -1 until a start succeeds; the methods take any value not above zero as no child.
    pid_t nPid = -1;
    int nOutFd = -1;
    bool bOutputClosed = false;
    bool bReaped = false;
    // The raw status from waitpid, to be read with the W macros and only once bReaped is set.
    int nStatus = 0;
};

namespace {

// Between a child's end of output and its end as a process: a short look again.
constexpr uint32_t kReapAgainMs = 5;
constexpr size_t kReadChunk = 4096;

// The environment of a run this program starts: its own, and the mark that it was started by
// this process.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> entries;
    const std::string strMark = std::string(kSpawnedByVariable) + '=';
    for (char** pEntry = environ; *pEntry != nullptr; ++pEntry) {
        // An inherited mark is dropped, so the child finds just the one added below. The '='
        // belongs to the comparison, which spares variables whose names merely begin alike.
        if (std::strncmp(*pEntry, strMark.c_str(), strMark.size()) != 0) {
            entries.emplace_back(*pEntry);
        }
    }
    entries.push_back(strMark + std::to_string(::getpid()));
    return entries;
}

// The pointers lead into the given strings, which must outlive them unchanged. The null at the end
// is what posix_spawn knows the end of a list by.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& strWord : words) {
        pointers.push_back(strWord.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The child starts with the stop signals unblocked and at their defaults, in a group of its own.
bool SetChildAttributes(posix_spawnattr_t& attributes) {
    sigset_t stops;
    StopSignalSet(stops);
    sigset_t none;
    sigemptyset(&none);
    // Group 0 stands for the child's own process id. A Ctrl+C at the terminal therefore does not
    // reach the child by itself; PassOn has to hand it on.
    return posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                     POSIX_SPAWN_SETSIGDEF) == 0 &&
           posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
           posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attributes, &stops) == 0;
}

bool SetChildFiles(posix_spawn_file_actions_t& actions, int nWriteFd) {
    // A child that reads its input meets the end at once instead of taking keys meant for this
    // program. The copies made by dup2 lose the close-on-exec mark of the pipe, so they stay open
    // in the new program.
    return posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) ==
               0 &&
           posix_spawn_file_actions_adddup2(&actions, nWriteFd, STDOUT_FILENO) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, nWriteFd, STDERR_FILENO) == 0;
}

int SignalOf(EStopRequest request) {
    switch (request) {
        case EStopRequest::HangUp:
            return SIGHUP;
        case EStopRequest::Terminate:
            return SIGTERM;
        case EStopRequest::Interrupt:
            break;
    }
    return SIGINT;
}

void Reap(CChildProcess::SState& state, int nOptions) {
    // After reaping, the system may give the same process id to another process, so it must not be
    // waited for again.
    if (state.bReaped || state.nPid <= 0) {
        return;
    }
    int nStatus = 0;
    pid_t nDone = 0;
    do {
        nDone = ::waitpid(state.nPid, &nStatus, nOptions);
    } while (nDone < 0 && errno == EINTR);
    // With WNOHANG a result of 0 means the child still runs, and nothing changes. ECHILD counts as
    // reaped, as there is nothing left to wait for and HasEnded would otherwise stay false for
    // good.
    if (nDone == state.nPid || (nDone < 0 && errno == ECHILD)) {
        state.bReaped = true;
        state.nStatus = nStatus;
    }
}

void CloseOutput(CChildProcess::SState& state) {
    if (state.nOutFd >= 0) {
        ::close(state.nOutFd);
        state.nOutFd = -1;
    }
    state.bOutputClosed = true;
}

}  // namespace

std::string OwnProgramPath() {
    char achPath[PATH_MAX];
    const ssize_t nLength = ::readlink("/proc/self/exe", achPath, sizeof achPath);
    // readlink adds no closing zero, hence the explicit length. A completely filled buffer may
    // hold a cut path and is refused.
    return nLength > 0 && size_t(nLength) < sizeof achPath ? std::string(achPath, size_t(nLength))
                                                           : std::string();
}

CChildProcess::CChildProcess() : m_state(std::make_unique<SState>()) {}

CChildProcess::~CChildProcess() {
    if (m_state->nPid > 0 && !m_state->bReaped) {
        // The kill has to come first: the wait after it blocks, and would otherwise last until the
        // child ended of its own accord.
        Kill();
        Reap(*m_state, 0);
    }
    CloseOutput(*m_state);
}

bool CChildProcess::Start(const std::string& strProgram, const std::vector<std::string>& args) {
    int anPipe[2] = {-1, -1};
    // Close-on-exec keeps both ends out of other children. One that inherited the write end would
    // hold back the end of this child's output.
    if (::pipe2(anPipe, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    std::vector<std::string> words{strProgram};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> environment = ChildEnvironment();
    pid_t nPid = -1;
    // The temporary pointer lists live until the end of this full expression, and so through the
    // call that reads them.
    const bool bStarted = SetChildAttributes(attributes) && SetChildFiles(actions, anPipe[1]) &&
                          posix_spawn(&nPid, strProgram.c_str(), &actions, &attributes,
                                      Pointers(words).data(), Pointers(environment).data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(anPipe[1]);
    // This process's own write end is closed by now; while it was open, read could not report the
    // end of the child's output.
    if (!bStarted) {
        ::close(anPipe[0]);
        return false;
    }
    ::fcntl(anPipe[0], F_SETFL, ::fcntl(anPipe[0], F_GETFL) | O_NONBLOCK);
    *m_state = SState{nPid, anPipe[0], false, false, 0};
    return true;
}

std::string CChildProcess::TakeOutput() {
    std::string strOutput;
    // The read end is non-blocking, so this takes what is there and returns, perhaps with an empty
    // string.
    while (m_state->nOutFd >= 0) {
        char abyChunk[kReadChunk];
        const ssize_t nRead = ::read(m_state->nOutFd, abyChunk, sizeof abyChunk);
        if (nRead > 0) {
            strOutput.append(abyChunk, size_t(nRead));
            continue;
        }
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that no writer is left. EAGAIN only means nothing for now and keeps the pipe
        // open; any other error closes it, so that HasEnded does not wait for an end that cannot
        // come.
        if (nRead == 0 || errno != EAGAIN) {
            CloseOutput(*m_state);
        }
        break;
    }
    return strOutput;
}

bool CChildProcess::HasEnded() {
    if (m_state->nPid <= 0) {
        return false;
    }
    Reap(*m_state, WNOHANG);
    // A process can be gone with output still in the pipe, and a process it started can hold the
    // pipe open after it.
    return m_state->bReaped && m_state->bOutputClosed;
}

std::optional<int> CChildProcess::ExitCode() const {
    // A child ended by a signal has no exit code, so it gives none here either.
    if (!m_state->bReaped || !WIFEXITED(m_state->nStatus)) {
        return std::nullopt;
    }
    return WEXITSTATUS(m_state->nStatus);
}

void CChildProcess::PassOn(EStopRequest request) {
    // The check on the id matters: kill with -1 would signal every process this one may signal.
    if (m_state->nPid > 0 && !m_state->bReaped) {
        ::kill(m_state->nPid, SignalOf(request));
    }
}

void CChildProcess::Kill() {
    if (m_state->nPid > 0 && !m_state->bReaped) {
        ::kill(m_state->nPid, SIGKILL);
    }
}

void WaitForChildren(const std::vector<CChildProcess*>& children, uint32_t nMs) {
    std::vector<pollfd> waits;
    bool bReapPending = false;
    for (CChildProcess* pChild : children) {
        const CChildProcess::SState& state = *pChild->m_state;
        if (state.nOutFd >= 0) {
            waits.push_back({state.nOutFd, POLLIN, 0});
        } else if (state.nPid > 0 && !state.bReaped) {
            bReapPending = true;
        }
    }
    if (StopWakeDescriptor() >= 0) {
        waits.push_back({StopWakeDescriptor(), POLLIN, 0});
    }
    // With such a child a wait of 1000 ms shrinks to 5 ms; a shorter one stays as it is.
    const uint32_t nWaitMs = bReapPending ? std::min(nMs, kReapAgainMs) : nMs;
    // poll takes an int and waits without end on a negative one, which a plain cast of a large
    // value would give.
    const int nTimeout = nWaitMs > uint32_t(INT_MAX) ? INT_MAX : int(nWaitMs);
    ::poll(waits.data(), nfds_t(waits.size()), nTimeout);
    DrainStopWake();
}
