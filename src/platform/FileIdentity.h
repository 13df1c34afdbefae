// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A file or a device as the system knows it, whatever name, link or path leads to it.
struct SFileIdentity {
    enum class EKind { Device, File };
    EKind kind = EKind::File;
    // A device's number; a file's file system and its number there.
    uint64_t nFirst = 0;
    uint64_t nSecond = 0;
    bool operator==(const SFileIdentity&) const = default;
};

// What the name leads to, looked at without opening it (opening a serial port may already move
// its lines); none when it leads nowhere.
std::optional<SFileIdentity> IdentityOfName(const std::string& strName);
// The name made absolute and without "." and ".." steps, for a name that leads nowhere (yet).
std::string CleanAbsoluteName(const std::string& strName);

// Two files known to be one; false when either cannot be told.
inline bool AreOneFile(const std::optional<SFileIdentity>& first,
                       const std::optional<SFileIdentity>& second) {
    return first && second && *first == *second;
}
