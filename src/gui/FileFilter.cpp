// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FileFilter.h"

#include <QStringList>

namespace {

// Windows matches "*.*" against every name, also one without a dot; Qt takes it literally.
constexpr QStringView kMfcEveryFile = u"*.*";
constexpr QStringView kQtEveryFile = u"*";

QStringList QtPatterns(const QStringList& mfcPatterns) {
    QStringList patterns;
    for (const QString& strPattern : mfcPatterns) {
        patterns.append(strPattern == kMfcEveryFile ? kQtEveryFile.toString() : strPattern);
    }
    return patterns;
}

QString ShownPatterns(const QStringList& patterns) {
    return QStringLiteral(" (%1)").arg(patterns.join(u' '));
}

// The name without the patterns it shows, given apart by blanks or as in the MFC form.
QString BareName(const QString& strName, const QString& strMfcPatterns,
                 const QStringList& mfcPatterns) {
    for (const QString& strShown :
         {ShownPatterns(mfcPatterns), QStringLiteral(" (%1)").arg(strMfcPatterns)}) {
        if (strName.endsWith(strShown)) {
            return strName.chopped(strShown.size());
        }
    }
    return strName;
}

// The name with the patterns in Qt's form: Qt reads the patterns from the name.
QString QtFilterEntry(const QString& strName, const QString& strMfcPatterns) {
    const QStringList mfcPatterns =
        QString(strMfcPatterns).replace(u';', u' ').simplified().split(u' ', Qt::SkipEmptyParts);
    return BareName(strName, strMfcPatterns, mfcPatterns) + ShownPatterns(QtPatterns(mfcPatterns));
}

}  // namespace

QString QtFileFilterFromMfc(const QString& strMfcFilter) {
    const QStringList parts = strMfcFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        filters.append(QtFilterEntry(parts[i], parts[i + 1]));
    }
    return filters.join(u";;");
}
