// SPDX-License-Identifier: GPL-3.0-or-later
#include "WineComPorts.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cerrno>
#include <mutex>

#include "WinePrefix.h"

namespace {

// Where a Windows machine starts numbering its USB serial ports; Wine names the machine's own
// serial ports below it.
constexpr int kFirstComNumber = 3;
// Wine takes COM names up to this number.
constexpr int kLastComNumber = 256;

// The links this process made, removed when it ends.
class CComLinks {
public:
    ~CComLinks() {
        for (const QString& strLink : m_links) {
            ::unlink(QFile::encodeName(strLink).constData());
        }
    }

    QString For(const QString& strSlavePath) {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_names.constFind(strSlavePath); known != m_names.constEnd()) {
            return *known;
        }
        const QString strName = Link(strSlavePath);
        if (!strName.isEmpty()) {
            m_names.insert(strSlavePath, strName);
        }
        return strName;
    }

private:
    QString Link(const QString& strSlavePath) {
        const QDir devices(WinePrefix() + QStringLiteral("/dosdevices"));
        const QByteArray target = QFile::encodeName(strSlavePath);
        for (int nNumber = kFirstComNumber; nNumber <= kLastComNumber; ++nNumber) {
            const QString strLink = devices.filePath(QStringLiteral("com%1").arg(nNumber));
            // Made or refused in one step, so that two cases never take one number.
            if (::symlink(target.constData(), QFile::encodeName(strLink).constData()) == 0) {
                m_links.append(strLink);
                return QStringLiteral("COM%1").arg(nNumber);
            }
            if (errno != EEXIST) {
                return {};
            }
        }
        return {};
    }

    std::mutex m_mutex;
    QHash<QString, QString> m_names;
    QStringList m_links;
};

}  // namespace

QString ComPortFor(const QString& strSlavePath) {
    static CComLinks links;
    return links.For(strSlavePath);
}
