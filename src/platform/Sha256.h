// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The SHA-256 of bytes given a piece at a time, from the system's own cryptography.
class CSha256 {
public:
    CSha256();
    ~CSha256();
    CSha256(const CSha256&) = delete;
    CSha256& operator=(const CSha256&) = delete;

    // Back to the digest of nothing.
    void Reset();
    void Add(const void* pData, size_t nBytes);
    // The 32 bytes of the digest of everything added since the last reset; adding may go on.
    std::vector<uint8_t> Result() const;

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};
