// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptRequest.h"

#include <QtGlobal>
#include <atomic>
#include <csignal>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Set from the signal handler, which may do nothing else safely but write to a pipe.
std::atomic<int> g_nInterrupts{0};
static_assert(std::atomic<int>::is_always_lock_free);
int g_anWakePipe[2] = {-1, -1};

void NoteInterrupt(int) {
    g_nInterrupts.fetch_add(1);
#ifdef Q_OS_WIN
    std::signal(SIGINT, SIG_DFL);
#else
    if (g_anWakePipe[1] >= 0) {
        const char byWake = 0;
        [[maybe_unused]] const ssize_t nWritten = ::write(g_anWakePipe[1], &byWake, 1);
    }
#endif
}

#ifndef Q_OS_WIN
void CatchInterrupts(int nFlags) {
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = nFlags;
    sigaction(SIGINT, &action, nullptr);
}
#endif

}  // namespace

void InstallInterruptHandler() {
#ifdef Q_OS_WIN
    std::signal(SIGINT, NoteInterrupt);
#else
    if (g_anWakePipe[0] < 0 && ::pipe2(g_anWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_anWakePipe[0] = g_anWakePipe[1] = -1;
    }
    // The default action comes back for the second Ctrl+C; blocking reads go on after the first.
    CatchInterrupts(SA_RESETHAND | SA_RESTART);
#endif
}

bool IsInterruptRequested() {
    return g_nInterrupts.load() > 0;
}

void CountEveryInterrupt() {
#ifndef Q_OS_WIN
    CatchInterrupts(SA_RESTART);
#endif
}

int InterruptCount() {
    return g_nInterrupts.load();
}

int InterruptWakeDescriptor() {
    return g_anWakePipe[0];
}
