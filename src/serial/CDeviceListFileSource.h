// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "serial/CDeviceSource.h"

// The devices named in a text file, read afresh at every listing. A file that is missing,
// unreadable, not a regular file or far too big for a list means that no device is present; lines
// that do not parse are skipped.
class CDeviceListFileSource : public CDeviceSource {
public:
    explicit CDeviceListFileSource(QString strPath) : m_strPath(std::move(strPath)) {}
    CSerInfoArray ListDevices() const override;

private:
    QString m_strPath;
};
