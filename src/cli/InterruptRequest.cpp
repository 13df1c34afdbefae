// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptRequest.h"

#include <QtGlobal>
#include <atomic>
#include <csignal>

namespace {

// Set from the signal handler, which may do nothing else safely.
std::atomic<bool> g_bInterruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteInterrupt(int) {
    g_bInterruptRequested.store(true);
#ifdef Q_OS_WIN
    std::signal(SIGINT, SIG_DFL);
#endif
}

}  // namespace

void InstallInterruptHandler() {
#ifdef Q_OS_WIN
    std::signal(SIGINT, NoteInterrupt);
#else
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    // The default action comes back for the second Ctrl+C; blocking reads go on after the first.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool IsInterruptRequested() {
    return g_bInterruptRequested.load();
}
