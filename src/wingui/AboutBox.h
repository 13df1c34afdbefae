// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wingui/Win32Api.h"

// Runs dialog 100, the About box, modally over the owner; its button or Escape closes it.
void RunAboutBox(HINSTANCE hInstance, HWND hOwner);
