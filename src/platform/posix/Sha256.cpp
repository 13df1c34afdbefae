// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Sha256.h"

#include <nettle/sha2.h>

struct CSha256::SState {
    sha256_ctx context;
};

CSha256::CSha256() : m_state(std::make_unique<SState>()) {
    Reset();
}

CSha256::~CSha256() = default;

void CSha256::Reset() {
    sha256_init(&m_state->context);
}

void CSha256::Add(const void* pData, size_t nBytes) {
    sha256_update(&m_state->context, nBytes, static_cast<const uint8_t*>(pData));
}

// nettle's digest resets its context, so a copy gives it.
std::vector<uint8_t> CSha256::Result() const {
    sha256_ctx finished = m_state->context;
    std::vector<uint8_t> digest(SHA256_DIGEST_SIZE);
    sha256_digest(&finished, digest.size(), digest.data());
    return digest;
}
