// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>

#include <string>

// What OpenRegularDescriptor gives in nError for a path that names no regular file and no folder.
inline constexpr int kNotRegularFile = -1;

// The descriptor of the regular file at path, opened with nAccessFlags (read-only unless told)
// and blocking again once open; -1 otherwise, with nError the system's error number (EISDIR for a
// folder) or kNotRegularFile.
int OpenRegularDescriptor(const std::string& path, int& nError, int nAccessFlags = O_RDONLY);
