// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PortDevice.h"
#include "cli/CoreText.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include "serial/PortName.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// What a port leads to. The node is looked at, not opened: opening a serial port may already
// change its lines (DTR), and a port held by another program would not open at all.
struct SPortDevice {
    enum class EKind { DeviceNode, File, Nothing };
    EKind kind = EKind::Nothing;
    // A device node's device number; a file's file system and inode.
    quint64 nFirst = 0;
    quint64 nSecond = 0;
    // Where the path leads nowhere (yet), the path itself tells.
    QString strPath;

    bool operator==(const SPortDevice&) const = default;
};

SPortDevice DeviceOf(const QString& strPort) {
    const QString strName = FromCore(ShownPortName(ToCore(strPort)));
#ifdef Q_OS_WIN
    return {SPortDevice::EKind::Nothing, 0, 0, strName.toUpper()};
#else
    struct stat status {};
    if (stat(strName.toLocal8Bit().constData(), &status) != 0) {
        return {SPortDevice::EKind::Nothing, 0, 0,
                QDir::cleanPath(QFileInfo(strName).absoluteFilePath())};
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return {SPortDevice::EKind::DeviceNode, status.st_rdev, 0, {}};
    }
    return {SPortDevice::EKind::File, status.st_dev, status.st_ino, {}};
#endif
}

// For each port, the index of the first port of the list that names its device.
QList<qsizetype> FirstNamesOfDevices(const QStringList& ports) {
    QList<SPortDevice> devices;
    QList<qsizetype> firstNames;
    for (const QString& strPort : ports) {
        const SPortDevice device = DeviceOf(strPort);
        const qsizetype nEarlier = devices.indexOf(device);
        firstNames.append(nEarlier >= 0 ? nEarlier : devices.size());
        devices.append(device);
    }
    return firstNames;
}

}  // namespace

std::optional<CSameDevicePorts> FindPortsOfOneDevice(const QStringList& ports) {
    const QList<qsizetype> firstNames = FirstNamesOfDevices(ports);
    for (qsizetype i = 0; i < ports.size(); ++i) {
        if (firstNames[i] != i) {
            return CSameDevicePorts{ports[firstNames[i]], ports[i]};
        }
    }
    return std::nullopt;
}

QStringList PortsOfDistinctDevices(const QStringList& ports) {
    const QList<qsizetype> firstNames = FirstNamesOfDevices(ports);
    QStringList distinct;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        if (firstNames[i] == i) {
            distinct.append(ports[i]);
        }
    }
    return distinct;
}
