// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The limit of open files (ulimit -n) and how many more this process may open under it; both
// capped where the limit is far beyond any need.
int OpenFileLimit();
int FreeOpenFiles();
