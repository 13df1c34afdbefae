// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The full path of the running executable, however long; empty when the system does not tell.
std::wstring ModuleFileName();
