// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Small files a test writes into a folder of its own, removed with it.
class CTempFiles {
public:
    // A new file holding exactly these bytes.
    QString Write(const QByteArray& content) {
        const QString strPath = FilePath(QStringLiteral("f%1").arg(m_nFiles++));
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(content), content.size());
        return strPath;
    }

    QString Folder() const { return m_dir.path(); }
    QString FilePath(const QString& strName) const { return m_dir.filePath(strName); }

private:
    QTemporaryDir m_dir;
    int m_nFiles = 0;
};
