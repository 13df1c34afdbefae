// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FileFilter.h"

#include <QStringList>

QString QtFileFilterFromMfc(const QString& strMfcFilter) {
    const QStringList parts = strMfcFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& strName = parts[i];
        if (strName.isEmpty()) {
            break;
        }
        const QString strPatterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        const QString strShown = QStringLiteral(" (%1)").arg(strPatterns);
        filters.append(strName.endsWith(strShown) ? strName : strName + strShown);
    }
    return filters.join(u";;");
}
