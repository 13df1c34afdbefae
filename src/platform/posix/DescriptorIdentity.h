// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "platform/FileIdentity.h"

// Within the POSIX bodies: the identity of what the descriptor has open.
std::optional<SFileIdentity> DescriptorIdentity(int nFd);
