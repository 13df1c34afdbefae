// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>

// The columns of the terminal the stream writes to, as the terminal tells them now; none when
// the stream is no terminal or the terminal does not tell.
std::optional<int> QueryTerminalColumns(FILE* pStream);
