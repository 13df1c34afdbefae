// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "CLanguageSettingScope.h"
#include "gui/ApplicationSetup.h"
#include "gui/CFocusFrameStyle.h"
#include "gui/QtTranslation.h"
#include "platform/LanguageSetting.h"
#include "ui/LanguageSetting.h"

namespace {

// Checks what is set for the whole application: the desktop file name, icon and style from
// SetUpApplication, and the language of Qt's own texts from InstallQtTranslation. The translation
// is judged by the label on a file dialog's Open button, a text that comes from Qt itself. The
// cases share one qApp, so a translator must be gone before a later check expects English.
const QString kLinuxResources = QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/linux");

TEST(ApplicationSetup, NamesTheShippedDesktopEntry) {
    SetUpApplication(*qApp);
    const QString strName = QGuiApplication::desktopFileName();
    EXPECT_EQ(strName, "io.kelvoran.UpdateTool");
    EXPECT_TRUE(QFile::exists(kLinuxResources + "/" + strName + ".desktop"))
        << strName.toStdString();
    EXPECT_TRUE(QFile::exists(kLinuxResources + "/" + strName + ".metainfo.xml"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_NE(qobject_cast<CFocusFrameStyle*>(QApplication::style()), nullptr);
}

// The accept button of Qt's own file dialog, in whatever language Qt speaks now.
QString FileDialogAcceptText() {
    QFileDialog dialog;
    // A native dialog would have no QDialogButtonBox child to read the label from.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* pButtons = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* pOpen = pButtons ? pButtons->button(QDialogButtonBox::Open) : nullptr;
    // An empty text matches no expected label, so a missing button shows up as a failed check and
    // not as a crash.
    return pOpen ? pOpen->text() : QString();
}

struct STranslationCase {
    const char* szLanguage;
    bool bInstalled;
    const char* szOpen;
};

// The setting is matched with its case: "japanese" installs nothing and leaves "&Open".
const STranslationCase kTranslationCases[] = {
    {"Japanese", true, "開く(&O)"},
    {"English", false, "&Open"},
    {"japanese", false, "&Open"},
};

TEST(QtTranslation, FollowsTheLanguageSetting) {
    if (!QFile::exists(QtTranslationsDir() + "/qtbase_ja.qm")) {
        GTEST_SKIP() << "Qt's Japanese translation is not installed (qt6-translations-l10n)";
    }
    for (const STranslationCase& c : kTranslationCases) {
        CLanguageSettingScope scope;
        scope.SetLanguage(c.szLanguage);
        {
            // The pointer owns the translator, and QTranslator's destructor takes it out of the
            // application, so the check after this block sees English again.
            const std::unique_ptr<QTranslator> pTranslator =
                InstallQtTranslation(ReadLanguageSetting(), QtTranslationsDir());
            EXPECT_EQ(pTranslator != nullptr, c.bInstalled) << c.szLanguage;
            EXPECT_EQ(FileDialogAcceptText(), QString::fromUtf8(c.szOpen)) << c.szLanguage;
        }
        EXPECT_EQ(FileDialogAcceptText(), "&Open") << c.szLanguage;
    }
}

TEST(QtTranslation, MissingTranslationLeavesQtInEnglish) {
    QTemporaryDir empty;
    EXPECT_EQ(InstallQtTranslation("Japanese", empty.path()), nullptr);
    EXPECT_EQ(FileDialogAcceptText(), "&Open");
}

}  // namespace
