// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The columns a text takes on a terminal: two for each wide East Asian character, none for a
// combining mark or a control character, one for any other.
int TextColumns(QStringView text);

// The text's beginning that fits in nColumns, never half of a wide character.
QString CutToColumns(QStringView text, int nColumns);
