// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/DeviceSetupCalls.h"

namespace {
class CSystemDeviceSetupCalls : public CDeviceSetupCalls {
public:
    HDEVINFO GetClassDevs(const GUID& interfaceClass, DWORD nFlags) const override {
        return SetupDiGetClassDevsW(&interfaceClass, nullptr, nullptr, nFlags);
    }
    BOOL EnumDeviceInterfaces(HDEVINFO hSet, const GUID& interfaceClass, DWORD nIndex,
                              SP_DEVICE_INTERFACE_DATA* pInterface) const override {
        return SetupDiEnumDeviceInterfaces(hSet, nullptr, &interfaceClass, nIndex, pInterface);
    }
    BOOL GetDeviceInterfaceDetail(HDEVINFO hSet, SP_DEVICE_INTERFACE_DATA* pInterface,
                                  SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail, DWORD nDetailSize,
                                  DWORD* pRequiredSize, SP_DEVINFO_DATA* pDevice) const override {
        return SetupDiGetDeviceInterfaceDetailW(hSet, pInterface, pDetail, nDetailSize,
                                                pRequiredSize, pDevice);
    }
    BOOL GetDeviceRegistryProperty(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, DWORD nProperty,
                                   DWORD* pType, BYTE* pBuffer, DWORD nSize,
                                   DWORD* pRequiredSize) const override {
        return SetupDiGetDeviceRegistryPropertyW(hSet, pDevice, nProperty, pType, pBuffer, nSize,
                                                 pRequiredSize);
    }
    BOOL GetDeviceInstanceId(HDEVINFO hSet, SP_DEVINFO_DATA* pDevice, wchar_t* pszId, DWORD nSize,
                             DWORD* pRequiredSize) const override {
        return SetupDiGetDeviceInstanceIdW(hSet, pDevice, pszId, nSize, pRequiredSize);
    }
    BOOL DestroyDeviceInfoList(HDEVINFO hSet) const override {
        return SetupDiDestroyDeviceInfoList(hSet);
    }
};
}  // namespace

const CDeviceSetupCalls& SystemDeviceSetupCalls() {
    static const CSystemDeviceSetupCalls calls;
    return calls;
}
