// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

// A KELVORAN_DEVICE_LIST text as the simulators write it, each terminal in a friendly name
// ("... (COM:/dev/pts/7)") replaced by the COM name comFor gives it ("... (COM5)"), as Windows
// names a USB serial port. The device paths, locations and every other line stay as they are;
// an entry whose terminal has no COM name is left out.
QString WineListText(const QString& strListText,
                     const std::function<QString(const QString&)>& comFor);
