// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptRequest.h"

#include <QtGlobal>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace {

// As a shell counts the status of a program a signal ended.
constexpr int kExitSignalBase = 128;

std::atomic<int> g_nInterrupts{0};
std::atomic<int> g_nFirstSignal{0};

std::mutex g_mutex;
std::vector<int> g_signals;
std::function<void()> g_lastWords;
bool g_bCountEvery = false;

// The signals taken, in order; true when this one is to end the program at once.
bool NoteSignal(int nSignal) {
    const std::lock_guard lock(g_mutex);
    g_signals.push_back(nSignal);
    int nNone = 0;
    g_nFirstSignal.compare_exchange_strong(nNone, nSignal);
    g_nInterrupts.fetch_add(1);
    return !g_bCountEvery && g_signals.size() > 1;
}

// Held while the last words are said, so that whoever replaces them waits until they are out.
std::mutex g_lastWordsMutex;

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

#ifdef Q_OS_WIN
// The system calls it on a thread of its own, where any code may run.
void NoteInterrupt(int nSignal) {
    std::signal(SIGINT, NoteInterrupt);
    if (NoteSignal(nSignal)) {
        SayLastWords();
        std::_Exit(kExitSignalBase + nSignal);
    }
}
#else
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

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
    const int nSignal = g_nFirstSignal.load();
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, nSignal);
    std::signal(nSignal, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    std::raise(nSignal);
    _exit(kExitSignalBase + nSignal);
}

// The signals stay blocked in every thread but come to this one, where any code may run: no
// handler interrupts the run's thread in the middle of what it does.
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
#endif

}  // namespace

void InstallInterruptHandler() {
#ifdef Q_OS_WIN
    std::signal(SIGINT, NoteInterrupt);
#else
    if (g_anWakePipe[0] >= 0) {
        return;
    }
    if (::pipe2(g_anWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_anWakePipe[0] = g_anWakePipe[1] = -1;
    }
    sigemptyset(&g_stopSignals);
    for (const int nSignal : kStopSignals) {
        sigaddset(&g_stopSignals, nSignal);
    }
    pthread_sigmask(SIG_BLOCK, &g_stopSignals, nullptr);
    std::thread(TakeSignals).detach();
#endif
}

bool IsInterruptRequested() {
    return g_nInterrupts.load() > 0;
}

int InterruptExitStatus() {
    const int nSignal = g_nFirstSignal.load();
    return kExitSignalBase + (nSignal != 0 ? nSignal : SIGINT);
}

void SetLastWords(std::function<void()> lastWords) {
    const std::lock_guard saying(g_lastWordsMutex);
    const std::lock_guard lock(g_mutex);
    g_lastWords = std::move(lastWords);
}

void CountEveryInterrupt() {
    const std::lock_guard lock(g_mutex);
    g_bCountEvery = true;
}

int InterruptCount() {
    return g_nInterrupts.load();
}

int InterruptSignal(int nIndex) {
    const std::lock_guard lock(g_mutex);
    return nIndex >= 0 && size_t(nIndex) < g_signals.size() ? g_signals[size_t(nIndex)] : 0;
}

int InterruptWakeDescriptor() {
#ifdef Q_OS_WIN
    return -1;
#else
    return g_anWakePipe[0];
#endif
}

void RestoreInterruptsInChild() {
#ifndef Q_OS_WIN
    pthread_sigmask(SIG_UNBLOCK, &g_stopSignals, nullptr);
#endif
}
