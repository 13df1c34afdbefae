// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StopRequest.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/StopRequestBook.h"
#include "platform/posix/StopWake.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// A request is told by its signal's own number.
static_assert(int(EStopRequest::HangUp) == SIGHUP && int(EStopRequest::Interrupt) == SIGINT &&
              int(EStopRequest::Terminate) == SIGTERM);

int g_anWakePipe[2] = {-1, -1};
sigset_t g_stopSignals;

void Wake() {
    if (g_anWakePipe[1] >= 0) {
        const char byWake = 0;
        [[maybe_unused]] const ssize_t nWritten = ::write(g_anWakePipe[1], &byWake, 1);
    }
}

// By the first signal's default action, so that whoever waits for this program sees it ended by
// that signal.
[[noreturn]] void EndAtOnce() {
    const int nSignal = int(FirstStopRequest());
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, nSignal);
    std::signal(nSignal, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    std::raise(nSignal);
    _exit(StopExitStatus());
}

// The signals stay blocked in every thread but come to this one, where any code may run.
[[noreturn]] void TakeSignals() {
    for (;;) {
        int nSignal = 0;
        if (sigwait(&g_stopSignals, &nSignal) != 0) {
            continue;
        }
        const bool bAtOnce = NoteStopRequest(EStopRequest(nSignal));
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
