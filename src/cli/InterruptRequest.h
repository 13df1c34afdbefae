// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl+C asks for the run to stop at its next safe point rather than ending the program at once
// in the middle of a frame. A second Ctrl+C ends the program at once, for a run that waits long.
void InstallInterruptHandler();
bool IsInterruptRequested();
