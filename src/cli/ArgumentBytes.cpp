// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArgumentBytes.h"

#include <QCoreApplication>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the UTF-8 sequence its first byte announces; 0 for a byte that starts none.
qsizetype AnnouncedLength(uint8_t byLead) {
    if (byLead < 0x80) {
        return 1;
    }
    if (byLead >= 0xC2 && byLead <= 0xDF) {
        return 2;
    }
    if (byLead >= 0xE0 && byLead <= 0xEF) {
        return 3;
    }
    if (byLead >= 0xF0 && byLead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The length of the valid sequence at the start; 0 when none starts there.
qsizetype ValidSequenceLength(QByteArrayView bytes) {
    const qsizetype nLength = AnnouncedLength(static_cast<uint8_t>(bytes.front()));
    if (nLength == 0 || nLength > bytes.size()) {
        return 0;
    }
    return bytes.first(nLength).isValidUtf8() ? nLength : 0;
}

}  // namespace

QString DecodeArgument(QByteArrayView bytes) {
    QString strWord;
    while (!bytes.isEmpty()) {
        const qsizetype nLength = ValidSequenceLength(bytes);
        if (nLength == 0) {
            strWord.append(QChar(kEscapeBase + static_cast<uint8_t>(bytes.front())));
            bytes = bytes.sliced(1);
        } else {
            strWord.append(QString::fromUtf8(bytes.first(nLength)));
            bytes = bytes.sliced(nLength);
        }
    }
    return strWord;
}

QByteArray EncodeArgument(const QString& strWord) {
    QByteArray bytes;
    QString strRun;
    for (const QChar c : strWord) {
        if (c.unicode() >= kFirstEscape && c.unicode() <= kLastEscape) {
            bytes += strRun.toUtf8();
            strRun.clear();
            bytes += static_cast<char>(c.unicode() - kEscapeBase);
        } else {
            strRun += c;
        }
    }
    return bytes + strRun.toUtf8();
}

QString ShownArgument(const QString& strWord) {
    return QString::fromUtf8(EncodeArgument(strWord));
}

QStringList CommandLineArguments(int argc, char** argv) {
#ifdef Q_OS_WIN
    // Windows hands the words over as UTF-16 already; argv holds them in the code page.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments().mid(1);
#else
    QStringList words;
    for (int i = 1; i < argc; ++i) {
        words.append(DecodeArgument(QByteArrayView(argv[i])));
    }
    return words;
#endif
}
