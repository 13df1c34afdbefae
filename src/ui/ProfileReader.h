// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// Profile (INI) files read by the rules of the Windows profile functions: section and key names
// compared without case, blanks around names and values dropped, one pair of matching quotes
// around a value removed, lines that start with ';' skipped, the first section and the first key
// of a name win.

// The longest value a read hands back; longer values are cut.
inline constexpr qsizetype kMaxProfileValueChars = 259;

// The file's text: UTF-16LE when it starts with that byte-order mark, UTF-8 otherwise (with or
// without its mark).
QString DecodeProfileBytes(const QByteArray& bytes);

// The value of the key in the section of a profile text, or none when either is missing.
std::optional<QString> FindProfileValue(const QString& strProfile, QStringView strSection,
                                        QStringView strKey);

// The text of a profile file, read once for all its keys; the empty text when the file does not
// open, is not a regular file or is far too big for a profile.
QString ReadProfileFile(const QString& strFilePath);

// The value of the key in the section of a profile text, cut to kMaxProfileValueChars; the
// default when the section or the key is missing.
QString ProfileValueOrDefault(const QString& strProfile, QStringView strSection, QStringView strKey,
                              const QString& strDefault);

// The value of the key in the section of the file, as ProfileValueOrDefault; the default also
// when the file is missing.
QString GetPrivateProfileString(QStringView strSection, QStringView strKey,
                                const QString& strDefault, const QString& strFilePath);
