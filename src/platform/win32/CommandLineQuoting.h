// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The command line that hands the words to a program unchanged as the C runtime and
// CommandLineToArgvW split it: a word with a blank, a tab or a quote, or an empty one, goes in
// quotes; a quote inside gets a backslash, and so do the backslashes right before a quote.
std::wstring QuotedCommandLine(const std::vector<std::wstring>& words);
