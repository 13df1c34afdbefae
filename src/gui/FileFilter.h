// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A file-dialog filter in the Qt form ("Name (*.x);;All (*.*)") from the MFC form
// ("Name (*.x)|*.x|All (*.*)|*.*||"). A name that does not show its patterns gets them appended.
QString QtFileFilterFromMfc(const QString& strMfcFilter);
