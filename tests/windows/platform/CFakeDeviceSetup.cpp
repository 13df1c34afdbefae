// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFakeDeviceSetup.h"

#include <cstddef>
#include <cstring>

namespace {
// Answers the Windows device setup calls from a list of interfaces in memory. GetClassDevs hands
// out one fixed handle, the address of a static. Enumerating stores the index plus one in
// Reserved, the detail call copies it to DevInst, and the property and instance id calls find the
// interface again by it. Wrong handles, tags and structure sizes are counted in nMisuses, and
// releases in nReleased. A missing or short buffer fails with ERROR_INSUFFICIENT_BUFFER and
// reports the size needed, so callers can ask first and fetch second.
HDEVINFO FakeSet() {
    static int nSet = 0;
    return static_cast<HDEVINFO>(&nSet);
}

// Sets the error before returning FALSE, so the caller's GetLastError finds the reason.
BOOL Fail(DWORD nError) {
    SetLastError(nError);
    return FALSE;
}

// The text and its NUL, as many bytes as the registry keeps.
DWORD BytesOf(const std::wstring& strText) {
    return DWORD((strText.size() + 1) * sizeof(wchar_t));
}
}  // namespace

const SFakeInterface* CFakeDeviceSetup::InterfaceOf(HDEVINFO hSet, ULONG_PTR nTag) const {
    // Tags run from 1 to the number of interfaces; with two of them, 1 and 2 give elements 0 and
    // 1. A zeroed structure that was never filled holds 0 and counts as misuse.
    if (hSet != FakeSet() || nTag == 0 || nTag > m_interfaces.size()) {
        ++nMisuses;
        return nullptr;
    }
    return &m_interfaces[nTag - 1];
}

HDEVINFO CFakeDeviceSetup::GetClassDevs(const GUID& interfaceClass, DWORD nFlags) const {
    // Recorded even when the set is unavailable, so a test can check the request in both cases.
    askedClass = interfaceClass;
    nAskedFlags = nFlags;
    return m_bSetAvailable ? FakeSet() : INVALID_HANDLE_VALUE;
}

BOOL CFakeDeviceSetup::EnumDeviceInterfaces(HDEVINFO hSet, const GUID&, DWORD nIndex,
                                            SP_DEVICE_INTERFACE_DATA* pInterface) const {
    // As with the real call, the caller must set cbSize beforehand.
    if (hSet != FakeSet() || pInterface->cbSize != sizeof *pInterface) {
        ++nMisuses;
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // This error is the normal end of the enumeration; nEnumError below can make a single index
    // fail with a different one.
    if (nIndex >= m_interfaces.size()) {
        return Fail(ERROR_NO_MORE_ITEMS);
    }
    if (m_interfaces[nIndex].nEnumError != ERROR_SUCCESS) {
        return Fail(m_interfaces[nIndex].nEnumError);
    }
    pInterface->Reserved = nIndex + 1;
    return TRUE;
}

BOOL CFakeDeviceSetup::GetDeviceInterfaceDetail(HDEVINFO hSet, SP_DEVICE_INTERFACE_DATA* pInterface,
                                                SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail,
                                                DWORD nDetailSize, DWORD* pRequiredSize,
                                                SP_DEVINFO_DATA* pDevice) const {
    const SFakeInterface* pFake = InterfaceOf(hSet, pInterface->Reserved);
    if (pFake == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (pFake->bDetailFails) {
        return Fail(ERROR_INVALID_DATA);
    }
    // In bytes: the offset of the path plus the path with its NUL. With a two-byte wchar_t, a path
    // of 10 characters needs 4 + 22 = 26.
    const DWORD nRequired =
        DWORD(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) + BytesOf(pFake->strPath);
    // Tested before cbSize, so a call that only asks for the size may pass a null detail without
    // being counted as misuse.
    if (pDetail == nullptr || nDetailSize < nRequired) {
        if (pRequiredSize != nullptr) {
            *pRequiredSize = nRequired;
        }
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // cbSize must be the size of the fixed structure, not of the larger buffer that holds the
    // path.
    if (pDetail->cbSize != sizeof *pDetail ||
        (pDevice != nullptr && pDevice->cbSize != sizeof *pDevice)) {
        ++nMisuses;
        return Fail(ERROR_INVALID_USER_BUFFER);
    }
    std::memcpy(pDetail->DevicePath, pFake->strPath.c_str(), BytesOf(pFake->strPath));
    if (pDevice != nullptr) {
        pDevice->DevInst = DWORD(pInterface->Reserved);
    }
    return TRUE;
}

BOOL CFakeDeviceSetup::GetDeviceRegistryProperty(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice,
                                                 DWORD nProperty, DWORD* pType, BYTE* pBuffer,
                                                 DWORD nSize, DWORD* pRequiredSize) const {
    const SFakeInterface* pFake = InterfaceOf(hSet, pDevice->DevInst);
    if (pFake == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const std::wstring* pText = nullptr;
    DWORD nType = REG_SZ;
    // An empty text stands for a property the device lacks; it ends in ERROR_INVALID_DATA, like a
    // property not handled here.
    if (nProperty == SPDRP_FRIENDLYNAME && !pFake->strFriendlyName.empty()) {
        pText = &pFake->strFriendlyName;
    } else if (nProperty == SPDRP_LOCATION_PATHS && !pFake->strLocationPaths.empty()) {
        pText = &pFake->strLocationPaths;
        nType = REG_MULTI_SZ;
    }
    if (pText == nullptr) {
        return Fail(ERROR_INVALID_DATA);
    }
    // Written before the buffer check, so a call that only asks for the size learns the type too.
    if (pType != nullptr) {
        *pType = nType;
    }
    if (pBuffer == nullptr || nSize < BytesOf(*pText)) {
        if (pRequiredSize != nullptr) {
            *pRequiredSize = BytesOf(*pText);
        }
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // Embedded NULs count in the string's size, so a list is copied whole. BytesOf adds just one
    // NUL, so the text must carry the one ending its last entry: "A\0B\0" is copied as 5
    // characters.
    std::memcpy(pBuffer, pText->c_str(), BytesOf(*pText));
    return TRUE;
}

BOOL CFakeDeviceSetup::GetDeviceInstanceId(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, wchar_t* pszId,
                                           DWORD nSize, DWORD* pRequiredSize) const {
    const SFakeInterface* pFake = InterfaceOf(hSet, pDevice->DevInst);
    if (pFake == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // Counted in characters, unlike the byte sizes of the other calls: an id of 5 characters needs
    // 6.
    const DWORD nRequired = DWORD(pFake->strInstanceId.size() + 1);
    if (pszId == nullptr || nSize < nRequired) {
        if (pRequiredSize != nullptr) {
            *pRequiredSize = nRequired;
        }
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(pszId, pFake->strInstanceId.c_str(), nRequired * sizeof(wchar_t));
    return TRUE;
}

BOOL CFakeDeviceSetup::DestroyDeviceInfoList(HDEVINFO hSet) const {
    if (hSet != FakeSet()) {
        ++nMisuses;
        return Fail(ERROR_INVALID_HANDLE);
    }
    // Only releases of the right handle count, so a test can compare this number with the sets it
    // expects to be closed.
    ++nReleased;
    return TRUE;
}
