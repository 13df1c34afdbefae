// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/XdgSettingsRules.h"

namespace {

constexpr QStringView kDefaultConfigFolder = u"/etc/xdg";
constexpr QByteArrayView kGeneralSection = "[General]";
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

QByteArrayView WithoutLeadingBlanks(QByteArrayView text) {
    while (!text.isEmpty() && IsBlank(text.front())) {
        text = text.sliced(1);
    }
    return text;
}

QByteArrayView WithoutBlanksAround(QByteArrayView text) {
    text = WithoutLeadingBlanks(text);
    while (!text.isEmpty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

}  // namespace

QStringList MachineConfigFolders(const QString& strVariable) {
    if (strVariable.isEmpty()) {
        return {kDefaultConfigFolder.toString()};
    }
    QStringList folders;
    for (const QString& strEntry : strVariable.split(u':', Qt::SkipEmptyParts)) {
        if (strEntry.startsWith(u'/')) {
            folders.append(strEntry);
        }
    }
    return folders;
}

std::optional<QString> GeneralSettingValue(const QByteArray& content, QByteArrayView key) {
    bool bInGeneral = true;
    const QByteArray text =
        content.startsWith(kUtf8Mark) ? content.sliced(kUtf8Mark.size()) : content;
    for (const QByteArray& line : text.split('\n')) {
        QByteArrayView entry(line);
        if (entry.endsWith('\r')) {
            entry.chop(1);
        }
        const QByteArrayView name = WithoutBlanksAround(entry);
        if (name.startsWith('[')) {
            bInGeneral = name == kGeneralSection;
            continue;
        }
        const qsizetype nEquals = entry.indexOf('=');
        if (!bInGeneral || nEquals < 0 || WithoutBlanksAround(entry.first(nEquals)) != key) {
            continue;
        }
        const QByteArrayView value = WithoutLeadingBlanks(entry.sliced(nEquals + 1));
        return QString::fromUtf8(value.data(), value.size());
    }
    return std::nullopt;
}
