// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProfileReader.h"

#include <QStringDecoder>

#include "app/RegularFile.h"

namespace {

constexpr QByteArrayView kUtf16LeBom = "\xFF\xFE";
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringView StripMatchingQuotes(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
}

// The name of a section header line "[name]", or none for any other line.
std::optional<QStringView> SectionName(QStringView line) {
    const qsizetype nClose = line.lastIndexOf(u']');
    if (!line.startsWith(u'[') || nClose < 0) {
        return std::nullopt;
    }
    return line.sliced(1, nClose - 1).trimmed();
}

}  // namespace

QString DecodeProfileBytes(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf16LeBom)) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder(QByteArrayView(bytes).sliced(kUtf16LeBom.size()));
    }
    if (bytes.startsWith(kUtf8Bom)) {
        return QString::fromUtf8(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
    }
    return QString::fromUtf8(bytes);
}

std::optional<QString> FindProfileValue(const QString& strProfile, QStringView strSection,
                                        QStringView strKey) {
    bool bInSection = false;
    for (QStringView line : QStringView(strProfile).tokenize(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) {
            continue;
        }
        if (const auto name = SectionName(line)) {
            // Only the first section of the name is searched.
            if (bInSection) {
                return std::nullopt;
            }
            bInSection = SameName(*name, strSection);
            continue;
        }
        if (!bInSection) {
            continue;
        }
        // A key without '=' has no value: it reads as missing, and it still comes first.
        const qsizetype nEquals = line.indexOf(u'=');
        const QStringView name = nEquals < 0 ? line : line.first(nEquals).trimmed();
        if (!SameName(name, strKey)) {
            continue;
        }
        if (nEquals < 0) {
            return std::nullopt;
        }
        return StripMatchingQuotes(line.sliced(nEquals + 1).trimmed()).toString();
    }
    return std::nullopt;
}

QString ReadProfileFile(const QString& strFilePath) {
    const std::optional<QByteArray> content = ReadSmallRegularFile(strFilePath);
    return content ? DecodeProfileBytes(*content) : QString();
}

QString ProfileValueOrDefault(const QString& strProfile, QStringView strSection, QStringView strKey,
                              const QString& strDefault) {
    return FindProfileValue(strProfile, strSection, strKey)
        .value_or(strDefault)
        .left(kMaxProfileValueChars);
}

QString GetPrivateProfileString(QStringView strSection, QStringView strKey,
                                const QString& strDefault, const QString& strFilePath) {
    return ProfileValueOrDefault(ReadProfileFile(strFilePath), strSection, strKey, strDefault);
}
