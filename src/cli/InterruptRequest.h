// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl+C asks for the run to stop at its next safe point rather than ending the program at once
// in the middle of a frame. A second Ctrl+C ends the program at once, for a run that waits long.
void InstallInterruptHandler();
bool IsInterruptRequested();

// For a program that runs others and passes each Ctrl+C on to them: from now on no Ctrl+C ends
// this program, each one is counted.
void CountEveryInterrupt();
int InterruptCount();
// Becomes readable at every Ctrl+C, so that a loop waiting for other things wakes for it too; -1
// where there is none.
int InterruptWakeDescriptor();
