// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <climits>

namespace {

constexpr size_t kDigestBytes = 32;

// The provider is opened once for the program's life, as the system advises for repeated use.
BCRYPT_ALG_HANDLE Sha256Provider() {
    static const BCRYPT_ALG_HANDLE hProvider = [] {
        BCRYPT_ALG_HANDLE hOpened = nullptr;
        return BCRYPT_SUCCESS(
                   BCryptOpenAlgorithmProvider(&hOpened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))
                   ? hOpened
                   : nullptr;
    }();
    return hProvider;
}

}  // namespace

struct CSha256::SState {
    BCRYPT_HASH_HANDLE hHash = nullptr;

    void Destroy() {
        if (hHash != nullptr) {
            BCryptDestroyHash(hHash);
            hHash = nullptr;
        }
    }
};

CSha256::CSha256() : m_state(std::make_unique<SState>()) {
    Reset();
}

CSha256::~CSha256() {
    m_state->Destroy();
}

void CSha256::Reset() {
    m_state->Destroy();
    if (Sha256Provider() != nullptr) {
        BCryptCreateHash(Sha256Provider(), &m_state->hHash, nullptr, 0, nullptr, 0, 0);
    }
}

void CSha256::Add(const void* pData, size_t nBytes) {
    auto* pBytes = static_cast<UCHAR*>(const_cast<void*>(pData));
    while (m_state->hHash != nullptr && nBytes > 0) {
        const ULONG nPiece = nBytes > ULONG_MAX ? ULONG_MAX : static_cast<ULONG>(nBytes);
        BCryptHashData(m_state->hHash, pBytes, nPiece, 0);
        pBytes += nPiece;
        nBytes -= nPiece;
    }
}

// Finishing ends a hash, so a duplicate of it gives the digest and adding may go on.
std::vector<uint8_t> CSha256::Result() const {
    std::vector<uint8_t> digest(kDigestBytes);
    BCRYPT_HASH_HANDLE hFinished = nullptr;
    if (m_state->hHash == nullptr ||
        !BCRYPT_SUCCESS(BCryptDuplicateHash(m_state->hHash, &hFinished, nullptr, 0, 0))) {
        return {};
    }
    const NTSTATUS nStatus =
        BCryptFinishHash(hFinished, digest.data(), static_cast<ULONG>(digest.size()), 0);
    BCryptDestroyHash(hFinished);
    return BCRYPT_SUCCESS(nStatus) ? digest : std::vector<uint8_t>();
}
