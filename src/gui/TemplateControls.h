// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "gui/DialogTemplates.h"
#include "gui/DialogUnits.h"

class QWidget;

// Gives the dialog the template's font and its fixed size; the dialog base units of that font.
SDialogBaseUnits ApplyTemplateFrame(const SDialogTemplate& dialog, QWidget* pDialog);

// Creates the control of a template on the parent, placed by the parent's dialog base units.
// Group boxes go to the back so that they never cover the controls they frame; Tab skips every
// control that is no tab stop of the template.
QWidget* CreateTemplateControl(const SControlTemplate& control, const SDialogBaseUnits& units,
                               QWidget* pParent);

// The text a control shows: a group box's title, a button's or a label's text, an edit's content.
void SetControlText(QWidget* pControl, const QString& strText);
QString ControlText(const QWidget* pControl);
