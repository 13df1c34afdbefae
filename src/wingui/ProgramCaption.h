// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The application's name, which message boxes without a caption of their own carry: the
// executable's file name without its folder and its extension.
std::wstring CaptionFromModulePath(std::wstring_view modulePath);
// The same for the running program.
std::wstring ProgramCaption();
