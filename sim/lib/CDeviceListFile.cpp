// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceListFile.h"

#include <QStringList>
#include <algorithm>
#include <cerrno>

#include "CListFolder.h"
#include "ListTarget.h"
#include "serial/UsbLocationRules.h"

namespace {

// Changes one device's line in a list file by reading the whole text, editing its lines in memory
// and replacing the file. WriteEntry and RemoveEntry both go through Rewrite, and a null entry
// means removal. Change does the work in a fixed order: resolve the target, open its folder, read,
// edit, replace, with the same folder object used for the read and the replacement.
constexpr QChar kFieldSeparator = u'\t';

// Text that ends in a newline splits into an extra empty piece. It is dropped because TextOf ends
// every line with a newline, and keeping it would add a blank line at each rewrite.
QStringList LinesOf(const QByteArray& text) {
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

bool IsLineOf(const QString& strLine, const QString& strDevicePath) {
    // For a line without a tab, section returns the whole line, so the second test keeps a line
    // that is only the path from counting as an entry.
    return strLine.section(kFieldSeparator, 0, 0) == strDevicePath &&
           strLine.contains(kFieldSeparator);
}

QString ListLineOf(const SSerInfo& entry) {
    QString strLine = QString::fromStdString(entry.strDevicePath) + kFieldSeparator +
                      QString::fromStdString(entry.strFriendlyName);
    if (entry.location.IsKnown()) {
        strLine += kFieldSeparator + QString::fromStdString(FormatUsbLocation(entry.location));
    }
    return strLine;
}

QByteArray TextOf(const QStringList& lines) {
    QByteArray text;
    for (const QString& strLine : lines) {
        text += strLine.toUtf8() + '\n';
    }
    return text;
}

// Puts the device's line where its last line was (or at the end), or takes it out; false when
// nothing changed.
bool EditLines(QStringList& lines, const QString& strDevicePath, const SSerInfo* pNewEntry) {
    const qsizetype nBefore = lines.size();
    qsizetype nAt = nBefore;
    // Going backwards keeps the indexes still to be visited valid after a removal. Duplicates all
    // go, and nAt ends at the topmost one: in a, X, b, X it becomes 3, then 1, and the new line
    // gives a, X, b.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (IsLineOf(lines[i], strDevicePath)) {
            lines.removeAt(i);
            nAt = i;
        }
    }
    if (pNewEntry) {
        // Without a match nAt is still the line count, so the entry is appended.
        lines.insert(std::min(nAt, lines.size()), ListLineOf(*pNewEntry));
    }
    // A write counts as a change even if the line stays the same; a removal that found nothing
    // leaves the file alone.
    return pNewEntry || lines.size() != nBefore;
}

// A folder that is gone holds no entry to take out.
bool IsMissingFolder(const std::optional<SListFault>& fault) {
    return fault && fault->eKind == EListFault::System && fault->nError == ENOENT;
}

}  // namespace

CDeviceListFile::CDeviceListFile(const QString& strPath) : m_strPath(strPath) {}

bool CDeviceListFile::WriteEntry(const SSerInfo& entry) {
    return Rewrite(QString::fromStdString(entry.strDevicePath), &entry);
}

bool CDeviceListFile::RemoveEntry(const QString& strDevicePath) {
    return Rewrite(strDevicePath, nullptr);
}

bool CDeviceListFile::Rewrite(const QString& strDevicePath, const SSerInfo* pNewEntry) {
    const std::optional<SListFault> fault = Change(strDevicePath, pNewEntry);
    // A later success does not clear the stored fault; the return value speaks for this change
    // alone.
    if (fault && !m_fault) {
        m_fault = fault;
    }
    return !fault;
}

std::optional<SListFault> CDeviceListFile::Change(const QString& strDevicePath,
                                                  const SSerInfo* pNewEntry) const {
    SListTarget target;
    if (const std::optional<SListFault> fault = ResolveListTarget(m_strPath, target)) {
        return fault;
    }
    const CListFolder folder(target.folder);
    if (folder.Fault()) {
        // Only a removal may pass over a missing folder; a write there, or another fault, is
        // reported.
        return pNewEntry || !IsMissingFolder(folder.Fault()) ? folder.Fault() : std::nullopt;
    }
    QByteArray text;
    std::optional<mode_t> nMode;
    if (const std::optional<SListFault> fault = folder.Read(target.name, text, nMode)) {
        return fault;
    }
    QStringList lines = LinesOf(text);
    if (!EditLines(lines, strDevicePath, pNewEntry)) {
        return std::nullopt;
    }
    return folder.Replace(target.name, TextOf(lines), nMode);
}
