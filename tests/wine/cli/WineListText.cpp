// SPDX-License-Identifier: GPL-3.0-or-later
#include "WineListText.h"

#include <QStringList>

namespace {

// Rewrites a device list line by line, swapping the terminal path in the second tab-separated
// field for a COM name. Comments and lines without a terminal mark pass through, and blank lines
// are dropped.
constexpr QStringView kTerminalMark = u"(COM:";

// The line with its terminal's COM name, or nothing when the terminal has none.
QString WineLine(const QString& strLine, const std::function<QString(const QString&)>& comFor) {
    QStringList fields = strLine.split(u'\t');
    if (fields.size() < 2) {
        return strLine;
    }
    QString& strFriendlyName = fields[1];
    const qsizetype nMark = strFriendlyName.lastIndexOf(kTerminalMark);
    if (nMark < 0 || !strFriendlyName.endsWith(u')')) {
        return strLine;
    }
    // For "A (COM:/dev/pts/7)" the mark is at 2 and the path starts at 7; 18 - 1 - 7 leaves its 10
    // characters without the bracket.
    const qsizetype nPathStart = nMark + kTerminalMark.size();
    const QString strComName =
        comFor(strFriendlyName.mid(nPathStart, strFriendlyName.size() - 1 - nPathStart));
    // The empty result makes WineListText() leave the line out.
    if (strComName.isEmpty()) {
        return {};
    }
    strFriendlyName = strFriendlyName.left(nMark) + u'(' + strComName + u')';
    return fields.join(u'\t');
}

}  // namespace

QString WineListText(const QString& strListText,
                     const std::function<QString(const QString&)>& comFor) {
    QStringList lines;
    for (const QString& strLine : strListText.split(u'\n', Qt::SkipEmptyParts)) {
        const QString strWineLine = strLine.startsWith(u'#') ? strLine : WineLine(strLine, comFor);
        if (!strWineLine.isEmpty()) {
            lines.append(strWineLine);
        }
    }
    // The last line gets its break even if the source had none.
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}
