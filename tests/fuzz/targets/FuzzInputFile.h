// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The readers under test take a path, so each input is written to one file of the process's own.
class CFuzzInputFile {
public:
    CFuzzInputFile() : m_strPath(m_dir.filePath(QStringLiteral("input"))) {
        if (!m_dir.isValid()) {
            std::abort();
        }
    }

    const QString& Write(const uint8_t* pData, size_t nSize) {
        QFile file(m_strPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(pData), static_cast<qint64>(nSize)) !=
                static_cast<qint64>(nSize)) {
            std::abort();
        }
        return m_strPath;
    }

private:
    QTemporaryDir m_dir;
    QString m_strPath;
};
