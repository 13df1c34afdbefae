// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/win32/DeviceSetupCalls.h"

// One device interface of the fake device tree, as the system's calls would give it.
struct SFakeInterface {
    std::wstring strPath;
    // REG_SZ; empty for a device without a friendly name.
    std::wstring strFriendlyName;
    // REG_MULTI_SZ, each text ended by a NUL; empty for none.
    std::wstring strLocationPaths;
    std::wstring strInstanceId;
    // The interface's index fails with this error instead (ERROR_SUCCESS: it does not).
    DWORD nEnumError = ERROR_SUCCESS;
    // Its detail record cannot be read.
    bool bDetailFails = false;
};

// The device setup calls over a list of interfaces, with the system's two-call size rules, its
// record sizes checked and its errors given through SetLastError.
class CFakeDeviceSetup : public CDeviceSetupCalls {
public:
    explicit CFakeDeviceSetup(std::vector<SFakeInterface> interfaces, bool bSetAvailable = true)
        : m_interfaces(std::move(interfaces)), m_bSetAvailable(bSetAvailable) {}

    HDEVINFO GetClassDevs(const GUID& interfaceClass, DWORD nFlags) const override;
    BOOL EnumDeviceInterfaces(HDEVINFO hSet, const GUID& interfaceClass, DWORD nIndex,
                              SP_DEVICE_INTERFACE_DATA* pInterface) const override;
    BOOL GetDeviceInterfaceDetail(HDEVINFO hSet, SP_DEVICE_INTERFACE_DATA* pInterface,
                                  SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail, DWORD nDetailSize,
                                  DWORD* pRequiredSize, SP_DEVINFO_DATA* pDevice) const override;
    BOOL GetDeviceRegistryProperty(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, DWORD nProperty,
                                   DWORD* pType, BYTE* pBuffer, DWORD nSize,
                                   DWORD* pRequiredSize) const override;
    BOOL GetDeviceInstanceId(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, wchar_t* pszId, DWORD nSize,
                             DWORD* pRequiredSize) const override;
    BOOL DestroyDeviceInfoList(HDEVINFO hSet) const override;

    // What the listing asked for and how often it released the set.
    mutable GUID askedClass{};
    mutable DWORD nAskedFlags = 0;
    mutable int nReleased = 0;
    // A call with a record of the wrong size, or on another set, that the system would refuse.
    mutable int nMisuses = 0;

private:
    const SFakeInterface* InterfaceOf(HDEVINFO hSet, ULONG_PTR nTag) const;

    std::vector<SFakeInterface> m_interfaces;
    bool m_bSetAvailable;
};
