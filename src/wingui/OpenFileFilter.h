// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The open-file dialog's filter from the MFC form ("Name (*.x)|*.x|...||"): each name and its
// patterns end with a zero, and a second zero ends the list, as GetOpenFileNameW reads it. An
// empty name ends the list, as it does in the MFC form; a list without its closing "||" still ends.
std::wstring OpenFileFilterFromMfc(std::wstring_view mfcFilter);
