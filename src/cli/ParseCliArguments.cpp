// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ParseCliArguments.h"

#include <QCommandLineParser>
#include <cmath>

#include "cli/CliTexts.h"

namespace {

enum class EOption : unsigned { Family, File, Port, Wait, Quiet };

constexpr unsigned Bit(EOption option) {
    return 1u << static_cast<unsigned>(option);
}

struct SOptionSpec {
    QStringView name;
    EOption option;
    bool bTakesValue;
};

constexpr SOptionSpec kOptionSpecs[] = {
    {u"family", EOption::Family, true}, {u"file", EOption::File, true},
    {u"port", EOption::Port, true},     {u"wait", EOption::Wait, true},
    {u"quiet", EOption::Quiet, false},
};

struct SCommandSpec {
    QStringView name;
    ECliCommand command;
    unsigned nAllowedOptions;
};

constexpr SCommandSpec kCommandSpecs[] = {
    {u"list", ECliCommand::List, Bit(EOption::Quiet)},
    {u"version", ECliCommand::Version,
     Bit(EOption::Family) | Bit(EOption::Port) | Bit(EOption::Wait) | Bit(EOption::Quiet)},
    {u"update", ECliCommand::Update,
     Bit(EOption::Family) | Bit(EOption::File) | Bit(EOption::Port) | Bit(EOption::Wait) |
         Bit(EOption::Quiet)},
};

const QString kHelpShortName = QStringLiteral("h");
const QString kHelpName = QStringLiteral("help");
const QString kVersionName = QStringLiteral("version");
constexpr QStringView kLongDashes = u"--";
constexpr QChar kShortDash = u'-';

const SCommandSpec* FindCommandSpec(QStringView name) {
    for (const SCommandSpec& spec : kCommandSpecs) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

// An option as the user writes it: "-h", "--family".
QString Spelled(const QString& strName) {
    return strName.size() == 1 ? kShortDash + strName : kLongDashes.toString() + strName;
}

SCliParse UsageError(const QString& strProblem) {
    SCliParse parse;
    parse.kind = SCliParse::EKind::UsageError;
    parse.strUsageLine = clitext::kUsageLine.toString().arg(strProblem);
    return parse;
}

std::optional<uint32_t> WaitMsFromSeconds(const QString& strSeconds) {
    bool bNumber = false;
    const double seconds = strSeconds.toDouble(&bNumber);
    if (!bNumber || !(seconds >= 0 && seconds <= kMaxWaitSeconds)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(std::llround(seconds * 1000));
}

void AddOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(QStringList{kHelpShortName, kHelpName}));
    parser.addOption(QCommandLineOption(kVersionName));
    for (const SOptionSpec& spec : kOptionSpecs) {
        QCommandLineOption option(spec.name.toString());
        if (spec.bTakesValue) {
            option.setValueName(spec.name.toString());
        }
        parser.addOption(option);
    }
}

// A value option named more often than it got values: one of them stands last without its value.
bool LacksValue(const QCommandLineParser& parser, const QString& strName) {
    return parser.optionNames().count(strName) > parser.values(strName).size();
}

// The parser's own error texts are not ours: the fault is named from what it collected instead.
QString ParseProblem(const QCommandLineParser& parser) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return clitext::kUnknownOption.toString().arg(Spelled(parser.unknownOptionNames().front()));
    }
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (spec.bTakesValue && LacksValue(parser, spec.name.toString())) {
            return clitext::kMissingValue.toString().arg(Spelled(spec.name.toString()));
        }
    }
    // What is left is a value given to an option that takes none.
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (!spec.bTakesValue && parser.isSet(spec.name.toString())) {
            return clitext::kUnexpectedValue.toString().arg(Spelled(spec.name.toString()));
        }
    }
    return clitext::kUnreadableArguments.toString();
}

// The faults every command shares: a word too many, an option twice or without its value.
std::optional<QString> CheckWords(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        return clitext::kUnexpectedArgument.toString().arg(positional[1]);
    }
    for (const SOptionSpec& spec : kOptionSpecs) {
        const QString strName = spec.name.toString();
        if (parser.optionNames().count(strName) > 1) {
            return clitext::kRepeatedOption.toString().arg(Spelled(strName));
        }
        if (spec.bTakesValue && parser.isSet(strName) && parser.value(strName).isEmpty()) {
            return clitext::kMissingValue.toString().arg(Spelled(strName));
        }
    }
    if (positional.isEmpty()) {
        return clitext::kMissingCommand.toString();
    }
    return std::nullopt;
}

std::optional<QString> CheckOptionsApply(const QCommandLineParser& parser,
                                         const SCommandSpec& command) {
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (parser.isSet(spec.name.toString()) &&
            (command.nAllowedOptions & Bit(spec.option)) == 0) {
            return clitext::kOptionNotForCommand.toString().arg(Spelled(spec.name.toString()),
                                                                command.name.toString());
        }
    }
    return std::nullopt;
}

// The options of a known command whose options all apply to it.
SCliParse CheckedOptions(const QCommandLineParser& parser, ECliCommand command) {
    SCliParse parse;
    parse.options.command = command;
    parse.options.bQuiet = parser.isSet(QStringLiteral("quiet"));
    parse.options.strPort = parser.value(QStringLiteral("port"));
    parse.options.strFile = parser.value(QStringLiteral("file"));
    if (command != ECliCommand::List) {
        if (!parser.isSet(QStringLiteral("family"))) {
            return UsageError(clitext::kMissingFamily.toString());
        }
        const QString strFamily = parser.value(QStringLiteral("family"));
        const auto nDeviceKind = DeviceKindForFamilyName(strFamily);
        if (!nDeviceKind) {
            return UsageError(clitext::kUnknownFamily.toString().arg(strFamily));
        }
        parse.options.nDeviceKind = *nDeviceKind;
    }
    if (command == ECliCommand::Update && parse.options.strFile.isEmpty()) {
        return UsageError(clitext::kMissingFile.toString());
    }
    if (parser.isSet(QStringLiteral("wait"))) {
        const QString strWait = parser.value(QStringLiteral("wait"));
        const auto nWaitMs = WaitMsFromSeconds(strWait);
        if (!nWaitMs) {
            return UsageError(clitext::kBadWait.toString().arg(strWait));
        }
        parse.options.nWaitMs = *nWaitMs;
    }
    return parse;
}

SCliParse Request(SCliParse::EKind kind) {
    SCliParse parse;
    parse.kind = kind;
    return parse;
}

}  // namespace

std::optional<int32_t> DeviceKindForFamilyName(const QString& strName) {
    if (strName == clitext::kFamilyEsc) {
        return DEVICE_ESC;
    }
    if (strName == clitext::kFamilyZoke) {
        return DEVICE_ZOKE;
    }
    if (strName == clitext::kFamilyOrniii) {
        return DEVICE_ORNIII;
    }
    return std::nullopt;
}

SCliParse ParseCliArguments(const QStringList& args) {
    QCommandLineParser parser;
    AddOptions(parser);
    const bool bParsed = parser.parse(QStringList{QString()} + args);
    if (parser.isSet(kHelpName)) {
        return Request(SCliParse::EKind::Help);
    }
    if (parser.isSet(kVersionName)) {
        return Request(SCliParse::EKind::Version);
    }
    if (!bParsed) {
        return UsageError(ParseProblem(parser));
    }
    if (const auto problem = CheckWords(parser)) {
        return UsageError(*problem);
    }
    const QString strCommand = parser.positionalArguments().front();
    const SCommandSpec* pCommand = FindCommandSpec(strCommand);
    if (pCommand == nullptr) {
        return UsageError(clitext::kUnknownCommand.toString().arg(strCommand));
    }
    if (const auto problem = CheckOptionsApply(parser, *pCommand)) {
        return UsageError(*problem);
    }
    return CheckedOptions(parser, pCommand->command);
}
