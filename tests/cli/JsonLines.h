// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <vector>

// One line of JSON Lines read as the object it must be; a line that is not one fails the test.
QJsonObject ParsedObject(const QByteArray& line);
// Every line of the text, each read that way.
std::vector<QJsonObject> JsonLines(const QString& strText);
