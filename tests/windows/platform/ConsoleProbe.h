// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// In the probe: a Ctrl+C given to a console of the probe's own, taken as a program started at a
// console takes it, reaches the stop requests; says on the standard error (a pipe) which came.
int TakeConsoleEvent();
