// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/WindowArguments.h"

#include <QCommandLineParser>
#include <cstdio>

#include "gui/QtOptions.h"
#include "gui/WindowTexts.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 2;

const QString kHelpName = QStringLiteral("help");
const QString kVersionName = QStringLiteral("version");

QString UsageLine(const QString& strWhat) {
    return wintext::kUsageLine.toString().arg(strWhat);
}

// The first unknown option as the user wrote it, dashes included.
QString WrittenOption(const QStringList& arguments, const QString& strName) {
    for (const QString& strArgument : arguments) {
        const QString strBare = strArgument.section(u'=', 0, 0);
        if (strBare == QStringLiteral("-") + strName || strBare == QStringLiteral("--") + strName) {
            return strBare;
        }
    }
    return strName;
}

void Print(FILE* pStream, const QString& strText) {
    std::fputs(strText.toLocal8Bit().constData(), pStream);
}

}  // namespace

SWindowArguments ParseWindowArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform" is one of Qt's options, not -p -l -a ... in a row.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelpName}));
    parser.addOption(QCommandLineOption(kVersionName));
    const bool bParsed =
        parser.parse(QStringList{QStringLiteral("kelvoran-update-tool")} + arguments);
    if (parser.isSet(kHelpName)) {
        return {SWindowArguments::EKind::Help, {}};
    }
    if (parser.isSet(kVersionName)) {
        return {SWindowArguments::EKind::Version, {}};
    }
    if (!bParsed && !parser.unknownOptionNames().isEmpty()) {
        const QString strOption = WrittenOption(arguments, parser.unknownOptionNames().first());
        return {SWindowArguments::EKind::UsageError,
                UsageLine(wintext::kUnknownOption.toString().arg(strOption))};
    }
    if (!bParsed) {
        return {SWindowArguments::EKind::UsageError, UsageLine(parser.errorText())};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {SWindowArguments::EKind::UsageError,
                UsageLine(wintext::kUnexpectedArgument.toString().arg(
                    parser.positionalArguments().first()))};
    }
    return {};
}

std::optional<int> AnswerBeforeTheWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const SWindowArguments parsed = ParseWindowArguments(WithoutQtOptions(arguments));
    switch (parsed.kind) {
        case SWindowArguments::EKind::Help:
            Print(stdout, wintext::kHelp.toString());
            return kExitSuccess;
        case SWindowArguments::EKind::Version:
            Print(stdout,
                  wintext::kVersion.toString().arg(QStringLiteral(KELVORAN_VERSION)) + u'\n');
            return kExitSuccess;
        case SWindowArguments::EKind::UsageError:
            Print(stderr, parsed.strError + u'\n');
            return kExitUsage;
        case SWindowArguments::EKind::Run:
            break;
    }
    return std::nullopt;
}

std::optional<int> RefuseUnknownArguments(const QStringList& arguments) {
    const SWindowArguments parsed = ParseWindowArguments(arguments);
    if (parsed.kind != SWindowArguments::EKind::UsageError) {
        return std::nullopt;
    }
    Print(stderr, parsed.strError + u'\n');
    return kExitUsage;
}
