// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// A file as the system knows it, whatever name or link leads to it.
struct SFileIdentity {
    uint64_t nDevice = 0;
    uint64_t nInode = 0;
    bool operator==(const SFileIdentity&) const = default;
};

// The identity of the file open on the descriptor; none where it cannot be told.
std::optional<SFileIdentity> DescriptorIdentity(int nFd);

// Two files known to be one; false when either cannot be told.
bool AreOneFile(const std::optional<SFileIdentity>& first,
                const std::optional<SFileIdentity>& second);
