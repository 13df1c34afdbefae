// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StopRequest.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/posix/StopWake.h"

namespace {

// As a shell counts the status of a program a signal ended.
constexpr int kExitSignalBase = 128;
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_nRequests{0};
std::atomic<int> g_nFirstSignal{0};

std::mutex g_mutex;
std::vector<int> g_signals;
std::function<void()> g_lastWords;
bool g_bCountEvery = false;

// Held while the last words are said, so that whoever replaces them waits until they are out.
std::mutex g_lastWordsMutex;

int g_anWakePipe[2] = {-1, -1};
sigset_t g_stopSignals;

// The signals taken, in order; true when this one is to end the program at once.
bool NoteSignal(int nSignal) {
    const std::lock_guard lock(g_mutex);
    g_signals.push_back(nSignal);
    int nNone = 0;
    g_nFirstSignal.compare_exchange_strong(nNone, nSignal);
    g_nRequests.fetch_add(1);
    return !g_bCountEvery && g_signals.size() > 1;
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

void Wake() {
    if (g_anWakePipe[1] >= 0) {
        const char byWake = 0;
        [[maybe_unused]] const ssize_t nWritten = ::write(g_anWakePipe[1], &byWake, 1);
    }
}

// By the first signal's default action, so that whoever waits for this program sees it ended by
// that signal.
[[noreturn]] void EndAtOnce() {
    const int nSignal = g_nFirstSignal.load();
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, nSignal);
    std::signal(nSignal, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    std::raise(nSignal);
    _exit(kExitSignalBase + nSignal);
}

// The signals stay blocked in every thread but come to this one, where any code may run.
[[noreturn]] void TakeSignals() {
    for (;;) {
        int nSignal = 0;
        if (sigwait(&g_stopSignals, &nSignal) != 0) {
            continue;
        }
        const bool bAtOnce = NoteSignal(nSignal);
        Wake();
        if (bAtOnce) {
            SayLastWords();
            EndAtOnce();
        }
    }
}

// A run started by another run of this program stops as on SIGTERM when that one ends in any
// way, also when it was gone before the request could be made.
void FollowTheParentRun() {
    const char* pParent = std::getenv(kSpawnedByVariable);
    if (pParent == nullptr) {
        return;
    }
    const std::string strParent = pParent;
    ::unsetenv(kSpawnedByVariable);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (std::to_string(::getppid()) != strParent) {
        std::raise(SIGTERM);
    }
}

}  // namespace

void InstallStopRequests() {
    if (g_anWakePipe[0] >= 0) {
        return;
    }
    FollowTheParentRun();
    if (::pipe2(g_anWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_anWakePipe[0] = g_anWakePipe[1] = -1;
    }
    StopSignalSet(g_stopSignals);
    pthread_sigmask(SIG_BLOCK, &g_stopSignals, nullptr);
    std::thread(TakeSignals).detach();
}

bool IsStopRequested() {
    return g_nRequests.load() > 0;
}

bool WaitForStopRequest(uint32_t nMs) {
    const uint32_t nStartMs = TickCountMs();
    for (uint32_t nSpentMs = 0; !IsStopRequested() && nSpentMs < nMs;
         nSpentMs = TickCountMs() - nStartMs) {
        if (g_anWakePipe[0] < 0) {
            SleepMs(nMs - nSpentMs);
            continue;
        }
        pollfd wake{g_anWakePipe[0], POLLIN, 0};
        const uint32_t nLeftMs = nMs - nSpentMs;
        ::poll(&wake, 1, nLeftMs > uint32_t(INT_MAX) ? INT_MAX : int(nLeftMs));
    }
    return IsStopRequested();
}

int StopExitStatus() {
    const int nSignal = g_nFirstSignal.load();
    return kExitSignalBase + (nSignal != 0 ? nSignal : SIGINT);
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
    const int nSignal =
        nIndex >= 0 && size_t(nIndex) < g_signals.size() ? g_signals[size_t(nIndex)] : SIGINT;
    switch (nSignal) {
        case SIGHUP:
            return EStopRequest::HangUp;
        case SIGTERM:
            return EStopRequest::Terminate;
        default:
            return EStopRequest::Interrupt;
    }
}

int StopWakeDescriptor() {
    return g_anWakePipe[0];
}

void DrainStopWake() {
    char abyDrain[64];
    while (g_anWakePipe[0] >= 0 && ::read(g_anWakePipe[0], abyDrain, sizeof abyDrain) > 0) {
    }
}

void StopSignalSet(sigset_t& signals) {
    sigemptyset(&signals);
    for (const int nSignal : kStopSignals) {
        sigaddset(&signals, nSignal);
    }
}
