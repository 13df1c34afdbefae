// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "serial/CDeviceSource.h"

// The devices named in a text file, read afresh at every listing. A file that is missing,
// unreadable, not a regular file or far too big for a list means that no device is present; lines
// that do not parse are skipped.
class CDeviceListFileSource : public CDeviceSource {
public:
    explicit CDeviceListFileSource(std::string strPath) : m_strPath(std::move(strPath)) {}
    std::vector<SSerInfo> ListDevices() const override;

private:
    std::string m_strPath;
};
