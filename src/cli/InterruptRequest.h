// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Ctrl+C, SIGTERM and SIGHUP (the terminal closed) ask the run to stop at its next safe point
// rather than ending the program at once in the middle of a frame. A second one ends the program
// at once, for a run that waits long; its last words are said first. Installed first thing in
// main(), before any thread starts: every thread after it inherits the signals blocked, and one
// thread of its own takes them.
void InstallInterruptHandler();
bool IsInterruptRequested();
// As a shell reports a program ended by the first of those signals: 130, 143 or 129.
int InterruptExitStatus();
// Called on the thread that takes the signals, right before the program ends at once; it must not
// wait for the run's thread. Replacing them waits until words being said are out.
void SetLastWords(std::function<void()> lastWords);

// For a program that runs others and passes each signal on to them: from now on none ends this
// program, each one is counted.
void CountEveryInterrupt();
int InterruptCount();
// The signal that came nIndex-th, counting from 0, for passing it on as it came.
int InterruptSignal(int nIndex);
// Becomes readable at every signal, so that a loop waiting for other things wakes for it too; -1
// where there is none.
int InterruptWakeDescriptor();
// In a child between fork and exec: the stop signals unblocked again.
void RestoreInterruptsInChild();
