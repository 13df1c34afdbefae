// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <setupapi.h>

// The calls of the system's device setup interface that the USB listing makes, each with the
// system's own arguments and failures (the reason left for GetLastError), so that a test can
// stand in for the system's device tree.
class CDeviceSetupCalls {
public:
    virtual ~CDeviceSetupCalls() = default;
    virtual HDEVINFO GetClassDevs(const GUID& interfaceClass, DWORD nFlags) const = 0;
    virtual BOOL EnumDeviceInterfaces(HDEVINFO hSet, const GUID& interfaceClass, DWORD nIndex,
                                      SP_DEVICE_INTERFACE_DATA* pInterface) const = 0;
    virtual BOOL GetDeviceInterfaceDetail(HDEVINFO hSet, SP_DEVICE_INTERFACE_DATA* pInterface,
                                          SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail,
                                          DWORD nDetailSize, DWORD* pRequiredSize,
                                          SP_DEVINFO_DATA* pDevice) const = 0;
    virtual BOOL GetDeviceRegistryProperty(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, DWORD nProperty,
                                           DWORD* pType, BYTE* pBuffer, DWORD nSize,
                                           DWORD* pRequiredSize) const = 0;
    virtual BOOL GetDeviceInstanceId(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, wchar_t* pszId,
                                     DWORD nSize, DWORD* pRequiredSize) const = 0;
    virtual BOOL DestroyDeviceInfoList(HDEVINFO hSet) const = 0;
};

// The system's own.
const CDeviceSetupCalls& SystemDeviceSetupCalls();
