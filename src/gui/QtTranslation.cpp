// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "ui/LanguageSetting.h"

namespace {

// The catalogue that pulls in the translations of every Qt module.
constexpr QStringView kQtCatalogue = u"qt";

}  // namespace

std::unique_ptr<QTranslator> InstallQtTranslation(const std::optional<std::string>& language,
                                                  const QString& strTranslationsDir) {
    if (!IsJapaneseSetting(language)) {
        return nullptr;
    }
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(QLocale(QLocale::Japanese), kQtCatalogue.toString(), QStringLiteral("_"),
                           strTranslationsDir) ||
        !QCoreApplication::installTranslator(pTranslator.get())) {
        return nullptr;
    }
    return pTranslator;
}

QString QtTranslationsDir() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
