// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// Where machine-wide settings files are looked for, and how one is read, by the XDG Base
// Directory rules.

// The folders of XDG_CONFIG_DIRS in their order of preference, from the variable's value:
// "/etc/xdg" when it is unset or empty; entries that are empty or not absolute are ignored.
QStringList MachineConfigFolders(const QString& strVariable);

// The value of the key in the [General] section of a settings file, exactly as it is stored:
// from past the blanks after the first '=' to the end of the line, which ends at a newline or a
// carriage return and newline. Keys before any section count as [General]; a UTF-8 byte-order
// mark at the start is no part of the text. Names are compared with case, blanks around the key
// dropped; the first match wins. None when the key is missing.
std::optional<QString> GeneralSettingValue(const QByteArray& content, QByteArrayView key);
