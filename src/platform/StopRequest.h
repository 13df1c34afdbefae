// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// What asks the program to stop: Ctrl+C, the terminal closing, a polite end (SIGINT, SIGHUP,
// SIGTERM; on a console the Ctrl+C, close and log-off events). Each value is the number a shell
// adds to 128 for a program that such a request ended.
enum class EStopRequest { HangUp = 1, Interrupt = 2, Terminate = 15 };

// The first request asks the run to stop at its next safe point rather than ending the program
// at once in the middle of a frame; a second one ends the program at once, for a run that waits
// long, after its last words. Installed in main() before the command runs and before any thread
// starts: the requests are taken on a thread of their own, never in the middle of what the run's
// thread does.
// A run that another run of this program started also stops as on Terminate when that one ends.
void InstallStopRequests();
bool IsStopRequested();
// Waits up to nMs for the first request; true once one came.
bool WaitForStopRequest(uint32_t nMs);
// As a shell reports a program ended by the first request: 130, 143 or 129.
int StopExitStatus();
// Called on the thread that takes the requests, right before the program ends at once; it must
// not wait for the run's thread. Replacing them waits until words being said are out.
void SetLastWords(std::function<void()> lastWords);

// For a program that runs others and passes each request on to them: from now on none ends this
// program, each one is counted.
void CountEveryStopRequest();
int StopRequestCount();
// The request that came nIndex-th, counting from 0, for passing it on as it came.
EStopRequest StopRequestAt(int nIndex);
