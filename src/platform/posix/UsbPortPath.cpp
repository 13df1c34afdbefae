// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/UsbPortPath.h"

#include <cstdlib>
#include <string_view>

#include "platform/UsbSerialRules.h"

std::string UsbPortPathOfTerminal(const std::string& strTtyClassDir,
                                  const std::string& strTerminal) {
    if (strTerminal.empty() || strTerminal.find('/') != std::string::npos) {
        return {};
    }
    char* pszDevice = realpath((strTtyClassDir + '/' + strTerminal + "/device").c_str(), nullptr);
    if (pszDevice == nullptr) {
        return {};
    }
    std::string_view dir(pszDevice);
    std::string strPortPath;
    // The interface ("1-1.2:1.0") and a usb-serial port ("ttyUSB0") stand between the terminal
    // and its USB device.
    while (!dir.empty() && strPortPath.empty()) {
        const size_t nSlash = dir.rfind('/');
        const std::string_view name = dir.substr(nSlash + 1);
        if (IsUsbPortPath(name)) {
            strPortPath = name;
        }
        dir = dir.substr(0, nSlash == std::string_view::npos ? 0 : nSlash);
    }
    std::free(pszDevice);
    return strPortPath;
}
