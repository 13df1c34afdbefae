// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonLines.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

// Reads JSON Lines text for the tests: it is split at line feeds, empty lines are dropped, and a
// line that fails to parse is recorded as a failure yet still gives an object, an empty one.
QJsonObject ParsedObject(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    EXPECT_TRUE(document.isObject()) << line.toStdString();
    return document.object();
}

std::vector<QJsonObject> JsonLines(const QString& strText) {
    std::vector<QJsonObject> objects;
    for (const QString& strLine : strText.split(u'\n', Qt::SkipEmptyParts)) {
        objects.push_back(ParsedObject(strLine.toUtf8()));
    }
    return objects;
}
