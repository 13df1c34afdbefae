// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A file-dialog filter in the Qt form ("Name (*.x);;All (*)") from the MFC form
// ("Name (*.x)|*.x|All (*.*)|*.*||"). Each name shows its patterns as Qt matches them: "*.*"
// becomes "*", which lists every file as on Windows.
QString QtFileFilterFromMfc(const QString& strMfcFilter);
