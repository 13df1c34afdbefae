// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/UsbInterfaceWalk.h"

#include <cstddef>
#include <optional>
#include <string>

#include "platform/win32/UsbInterfaceRules.h"
#include "platform/win32/WideText.h"

namespace {
// GUID_DEVINTERFACE_USB_DEVICE: the interface every USB device exposes.
constexpr GUID kUsbDeviceInterface = {
    0xa5dcbf10, 0x6530, 0x11d2, {0x90, 0x1f, 0x00, 0xc0, 0x4f, 0xb9, 0x51, 0xed}};
constexpr DWORD kPresentInterfaces = DIGCF_PRESENT | DIGCF_DEVICEINTERFACE;
// A set that never reports its end (no system's does) still ends the walk.
constexpr DWORD kMostInterfaces = 4096;

struct SInterface {
    std::wstring strPath;
    SP_DEVINFO_DATA device{};
};

// A zero-filled buffer of the size the system asked for, aligned for the records it holds.
class CRecordBuffer {
public:
    explicit CRecordBuffer(DWORD nBytes)
        : m_words((nBytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)),
          m_nBytes(nBytes) {}
    BYTE* Bytes() { return reinterpret_cast<BYTE*>(m_words.data()); }
    DWORD Size() const { return m_nBytes; }
    // The text from the offset up to its NUL or the buffer's end.
    std::wstring TextAt(size_t nOffset) const {
        const auto* pText = reinterpret_cast<const wchar_t*>(
            reinterpret_cast<const BYTE*>(m_words.data()) + nOffset);
        const size_t nUnits = nOffset < m_nBytes ? (m_nBytes - nOffset) / sizeof(wchar_t) : 0;
        return std::wstring(FirstOfTexts(std::wstring_view(pText, nUnits)));
    }
    std::wstring_view Texts() const {
        return std::wstring_view(reinterpret_cast<const wchar_t*>(m_words.data()),
                                 m_nBytes / sizeof(wchar_t));
    }

private:
    std::vector<std::max_align_t> m_words;
    DWORD m_nBytes;
};

// The size the system asks for: the call without a buffer fails for want of one.
template <typename TAsk>
std::optional<DWORD> AskedSize(TAsk ask) {
    DWORD nRequired = 0;
    if (ask(&nRequired) || GetLastError() != ERROR_INSUFFICIENT_BUFFER || nRequired == 0) {
        return std::nullopt;
    }
    return nRequired;
}

std::optional<SInterface> ReadInterface(const CDeviceSetupCalls& calls, HDEVINFO hSet,
                                        SP_DEVICE_INTERFACE_DATA& data) {
    const std::optional<DWORD> nSize = AskedSize([&](DWORD* pRequired) {
        return calls.GetDeviceInterfaceDetail(hSet, &data, nullptr, 0, pRequired, nullptr);
    });
    if (!nSize || *nSize < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        return std::nullopt;
    }
    CRecordBuffer buffer(*nSize);
    auto* pDetail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.Bytes());
    pDetail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SInterface found;
    found.device.cbSize = sizeof found.device;
    if (!calls.GetDeviceInterfaceDetail(hSet, &data, pDetail, buffer.Size(), nullptr,
                                        &found.device)) {
        return std::nullopt;
    }
    found.strPath = buffer.TextAt(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath));
    if (found.strPath.empty()) {
        return std::nullopt;
    }
    return found;
}

// A property's texts as the registry keeps them; none when the device has no such property.
std::optional<std::wstring> ReadProperty(const CDeviceSetupCalls& calls, HDEVINFO hSet,
                                         SP_DEVINFO_DATA& device, DWORD nProperty) {
    DWORD nType = 0;
    const std::optional<DWORD> nSize = AskedSize([&](DWORD* pRequired) {
        return calls.GetDeviceRegistryProperty(hSet, &device, nProperty, &nType, nullptr, 0,
                                               pRequired);
    });
    if (!nSize) {
        return std::nullopt;
    }
    CRecordBuffer buffer(*nSize);
    if (!calls.GetDeviceRegistryProperty(hSet, &device, nProperty, &nType, buffer.Bytes(),
                                         buffer.Size(), nullptr) ||
        (nType != REG_SZ && nType != REG_MULTI_SZ)) {
        return std::nullopt;
    }
    return std::wstring(buffer.Texts());
}

std::wstring ReadInstanceId(const CDeviceSetupCalls& calls, HDEVINFO hSet,
                            SP_DEVINFO_DATA& device) {
    const std::optional<DWORD> nUnits = AskedSize([&](DWORD* pRequired) {
        return calls.GetDeviceInstanceId(hSet, &device, nullptr, 0, pRequired);
    });
    if (!nUnits) {
        return std::wstring();
    }
    std::wstring strId(*nUnits, L'\0');
    if (!calls.GetDeviceInstanceId(hSet, &device, strId.data(), *nUnits, nullptr)) {
        return std::wstring();
    }
    return std::wstring(FirstOfTexts(strId));
}

std::optional<SUsbSerialPort> ReadPort(const CDeviceSetupCalls& calls, HDEVINFO hSet,
                                       SP_DEVICE_INTERFACE_DATA& data) {
    std::optional<SInterface> found = ReadInterface(calls, hSet, data);
    if (!found) {
        return std::nullopt;
    }
    const std::optional<std::wstring> strName =
        ReadProperty(calls, hSet, found->device, SPDRP_FRIENDLYNAME);
    if (!strName || FirstOfTexts(*strName).empty()) {
        return std::nullopt;
    }
    SUsbSerialPort port;
    port.strDevicePath = ToUtf8(found->strPath);
    port.strFriendlyName = ToUtf8(FirstOfTexts(*strName));
    port.strPortName = PortNameInFriendlyName(port.strFriendlyName);
    const std::optional<std::wstring> strLocations =
        ReadProperty(calls, hSet, found->device, SPDRP_LOCATION_PATHS);
    port.strUsbPortPath = strLocations ? ToUtf8(FirstOfTexts(*strLocations)) : std::string();
    port.strSerialNumber =
        SerialNumberOfInstanceId(ToUtf8(ReadInstanceId(calls, hSet, found->device)));
    return port;
}
}  // namespace

std::vector<SUsbSerialPort> ListUsbDeviceInterfaces(const CDeviceSetupCalls& calls) {
    const HDEVINFO hSet = calls.GetClassDevs(kUsbDeviceInterface, kPresentInterfaces);
    if (hSet == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::vector<SUsbSerialPort> ports;
    for (DWORD nIndex = 0; nIndex < kMostInterfaces; ++nIndex) {
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        if (!calls.EnumDeviceInterfaces(hSet, kUsbDeviceInterface, nIndex, &data)) {
            if (GetLastError() == ERROR_NO_MORE_ITEMS) {
                break;
            }
            continue;
        }
        if (std::optional<SUsbSerialPort> port = ReadPort(calls, hSet, data)) {
            ports.push_back(std::move(*port));
        }
    }
    calls.DestroyDeviceInfoList(hSet);
    return ports;
}
