// SPDX-License-Identifier: GPL-3.0-or-later
#include "WineComPorts.h"

#include <unistd.h>
#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "WinePrefix.h"

namespace {

// Above the machine's own serial ports, which Wine names from COM1.
constexpr int kFirstTerminalCom = 10;

// Put in its place in one step, so that a program opening the name never misses it.
bool LinkInOneStep(const QString& strTarget, const QString& strLink) {
    static QAtomicInt nextNumber;
    const QString strNew = QStringLiteral("%1.new-%2-%3")
                               .arg(strLink)
                               .arg(QCoreApplication::applicationPid())
                               .arg(nextNumber.fetchAndAddOrdered(1));
    if (::symlink(QFile::encodeName(strTarget).constData(),
                  QFile::encodeName(strNew).constData()) != 0) {
        return false;
    }
    if (::rename(QFile::encodeName(strNew).constData(), QFile::encodeName(strLink).constData()) !=
        0) {
        QFile::remove(strNew);
        return false;
    }
    return true;
}

}  // namespace

QString ComPortFor(const QString& strSlavePath) {
    bool bNumber = false;
    const int nTerminal = QFileInfo(strSlavePath).fileName().toInt(&bNumber);
    if (!bNumber || QFileInfo(strSlavePath).path() != QStringLiteral("/dev/pts")) {
        return {};
    }
    const int nCom = kFirstTerminalCom + nTerminal;
    const QString strLink = WinePrefix() + QStringLiteral("/dosdevices/com%1").arg(nCom);
    if (QFile::symLinkTarget(strLink) != strSlavePath && !LinkInOneStep(strSlavePath, strLink)) {
        return {};
    }
    return QStringLiteral("COM%1").arg(nCom);
}
