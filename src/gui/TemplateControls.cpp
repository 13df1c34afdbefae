// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TemplateControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/ProgramImages.h"
#include "gui/Utf8Text.h"

namespace {

constexpr int kIconSizePx = 32;

QLabel* CreateStaticText(const SControlTemplate& control, Qt::Alignment horizontal,
                         QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLabel->setAlignment(horizontal | Qt::AlignTop);
    pLabel->setText(FromUtf8(control.strText));
    return pLabel;
}

QPushButton* CreatePushButton(const SControlTemplate& control, bool bDefault, QWidget* pParent) {
    auto* pButton = new QPushButton(FromUtf8(control.strText), pParent);
    pButton->setDefault(bDefault);
    return pButton;
}

QLineEdit* CreateReadOnlyEdit(QWidget* pParent) {
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setReadOnly(true);
    pEdit->setAlignment(Qt::AlignCenter);
    return pEdit;
}

// The logo keeps its proportions inside the control's area and never grows past its own size.
QLabel* CreatePicture(const QRect& area, QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    const qreal dRatio = pParent->devicePixelRatioF();
    QPixmap logo = LogoPixmap(dRatio);
    const QSize shown = logo.deviceIndependentSize().toSize().boundedTo(area.size());
    logo = logo.scaled(shown * dRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(dRatio);
    pLabel->setPixmap(logo);
    pLabel->setAlignment(Qt::AlignCenter);
    return pLabel;
}

QLabel* CreateIcon(QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    pLabel->setPixmap(ProgramIcon().pixmap(QSize(kIconSizePx, kIconSizePx)));
    return pLabel;
}

// Marks an area the dialog paints itself; it lets the painting and the clicks through.
QWidget* CreateOwnerDrawnStatic(QWidget* pParent) {
    auto* pWidget = new QWidget(pParent);
    pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pWidget;
}

QWidget* CreateWidget(const SControlTemplate& control, const QRect& area, QWidget* pParent) {
    switch (control.kind) {
        case EControlKind::RadioButton:
            return new QRadioButton(FromUtf8(control.strText), pParent);
        case EControlKind::DefaultPushButton:
            return CreatePushButton(control, true, pParent);
        case EControlKind::PushButton:
            return CreatePushButton(control, false, pParent);
        case EControlKind::StaticTextLeft:
            return CreateStaticText(control, Qt::AlignLeft, pParent);
        case EControlKind::StaticTextCentred:
            return CreateStaticText(control, Qt::AlignHCenter, pParent);
        case EControlKind::GroupBox:
            return new QGroupBox(FromUtf8(control.strText), pParent);
        case EControlKind::ReadOnlyEditCentred:
            return CreateReadOnlyEdit(pParent);
        case EControlKind::Picture:
            return CreatePicture(area, pParent);
        case EControlKind::Icon:
            return CreateIcon(pParent);
        case EControlKind::OwnerDrawnStatic:
            return CreateOwnerDrawnStatic(pParent);
    }
    return nullptr;
}

}  // namespace

SDialogBaseUnits ApplyTemplateFrame(const SDialogTemplate& dialog, QWidget* pDialog) {
    QFont font(FromUtf8(dialog.strFontFamily), dialog.nFontPoints);
    font.setStyleHint(QFont::SansSerif);
    pDialog->setFont(font);
    const SDialogBaseUnits units = DialogBaseUnitsOf(pDialog->font());
    pDialog->setFixedSize(DialogUnitsToPixels(units, dialog.nCx, dialog.nCy));
    return units;
}

QWidget* CreateTemplateControl(const SControlTemplate& control, const SDialogBaseUnits& units,
                               QWidget* pParent) {
    QRect area = DialogUnitsToPixels(units, control.nX, control.nY, control.nCx, control.nCy);
    if (control.kind == EControlKind::Icon) {
        area.setSize(QSize(kIconSizePx, kIconSizePx));
    }
    QWidget* pWidget = CreateWidget(control, area, pParent);
    pWidget->setGeometry(area);
    // A control that is no tab stop still takes the focus when clicked, as on Windows.
    if (!control.bTabStop && (pWidget->focusPolicy() & Qt::TabFocus)) {
        pWidget->setFocusPolicy(Qt::ClickFocus);
    }
    if (control.kind == EControlKind::GroupBox) {
        pWidget->lower();
    }
    return pWidget;
}

void SetControlText(QWidget* pControl, const QString& strText) {
    if (auto* pGroup = qobject_cast<QGroupBox*>(pControl)) {
        pGroup->setTitle(strText);
    } else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
        pButton->setText(strText);
    } else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) {
        pLabel->setText(strText);
    } else if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
        pEdit->setText(strText);
    }
}

QString ControlText(const QWidget* pControl) {
    if (const auto* pGroup = qobject_cast<const QGroupBox*>(pControl)) {
        return pGroup->title();
    }
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(pControl)) {
        return pButton->text();
    }
    if (const auto* pLabel = qobject_cast<const QLabel*>(pControl)) {
        return pLabel->text();
    }
    if (const auto* pEdit = qobject_cast<const QLineEdit*>(pControl)) {
        return pEdit->text();
    }
    return QString();
}
