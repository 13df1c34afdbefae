// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Command-line words as text that keeps every byte: valid UTF-8 reads as itself, each byte of
// anything else as one lone surrogate (U+DC80..U+DCFF), which valid UTF-8 never yields. A file
// name that is not valid UTF-8 thus reaches the file system as the bytes the user gave.
QString DecodeArgument(QByteArrayView bytes);
// The bytes a decoded word came from.
QByteArray EncodeArgument(const QString& strWord);
// The word as it may be shown: bytes that are not UTF-8 become replacement characters.
QString ShownArgument(const QString& strWord);

// The words after the program's name.
QStringList CommandLineArguments(int argc, char** argv);
