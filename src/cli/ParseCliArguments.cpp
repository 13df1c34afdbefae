// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ParseCliArguments.h"
#include "cli/CoreText.h"

#include <QCommandLineParser>
#include <cmath>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "cli/PortDevice.h"

namespace {

enum class EOption : unsigned { Family, File, Port, Wait, Quiet, All, Json, Log };

constexpr unsigned Bit(EOption option) {
    return 1u << static_cast<unsigned>(option);
}

struct SOptionSpec {
    QStringView name;
    EOption option;
    bool bTakesValue;
    // May be given more than once where the command takes several (checked there).
    bool bRepeatable = false;
};

constexpr SOptionSpec kOptionSpecs[] = {
    {u"family", EOption::Family, true},   {u"file", EOption::File, true},
    {u"port", EOption::Port, true, true}, {u"wait", EOption::Wait, true},
    {u"quiet", EOption::Quiet, false},    {u"all", EOption::All, false},
    {u"json", EOption::Json, false},      {u"log", EOption::Log, true},
};

struct SCommandSpec {
    QStringView name;
    ECliCommand command;
    unsigned nAllowedOptions;
    bool bSeveralPorts;
};

constexpr SCommandSpec kCommandSpecs[] = {
    {u"list", ECliCommand::List, Bit(EOption::Quiet) | Bit(EOption::Json), false},
    {u"version", ECliCommand::Version,
     Bit(EOption::Family) | Bit(EOption::Port) | Bit(EOption::Wait) | Bit(EOption::Quiet) |
         Bit(EOption::Json),
     false},
    {u"update", ECliCommand::Update,
     Bit(EOption::Family) | Bit(EOption::File) | Bit(EOption::Port) | Bit(EOption::Wait) |
         Bit(EOption::Quiet) | Bit(EOption::All) | Bit(EOption::Json) | Bit(EOption::Log),
     true},
    {u"check", ECliCommand::Check, Bit(EOption::Family) | Bit(EOption::File) | Bit(EOption::Json),
     false},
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
        if (!spec.bRepeatable && parser.optionNames().count(strName) > 1) {
            return clitext::kRepeatedOption.toString().arg(Spelled(strName));
        }
        if (spec.bTakesValue && parser.isSet(strName) &&
            parser.values(strName).contains(QString())) {
            return clitext::kMissingValue.toString().arg(Spelled(strName));
        }
    }
    if (positional.isEmpty()) {
        return clitext::kMissingCommand.toString();
    }
    return std::nullopt;
}

// Several ports, each device once, and only where the command takes them; --all in place of
// them.
std::optional<QString> CheckPorts(const QCommandLineParser& parser, const SCommandSpec& command) {
    const QStringList ports = parser.values(QStringLiteral("port"));
    for (qsizetype i = 1; i < ports.size(); ++i) {
        if (!command.bSeveralPorts) {
            return clitext::kRepeatedOption.toString().arg(Spelled(QStringLiteral("port")));
        }
        if (ports.indexOf(ports[i]) < i) {
            return clitext::kRepeatedPort.toString().arg(ports[i]);
        }
    }
    if (const auto same = FindPortsOfOneDevice(ports)) {
        return clitext::kSameDevicePorts.toString().arg(same->first, same->second);
    }
    if (parser.isSet(QStringLiteral("all")) && !ports.isEmpty()) {
        return clitext::kAllWithPort.toString();
    }
    if (parser.isSet(QStringLiteral("json")) && parser.isSet(QStringLiteral("quiet"))) {
        return clitext::kJsonWithQuiet.toString();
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
    return CheckPorts(parser, command);
}

// The options of a known command whose options all apply to it.
SCliParse CheckedOptions(const QCommandLineParser& parser, ECliCommand command) {
    SCliParse parse;
    parse.options.command = command;
    parse.options.bQuiet = parser.isSet(QStringLiteral("quiet"));
    parse.options.ports = parser.values(QStringLiteral("port"));
    if (parse.options.ports.size() == 1) {
        parse.options.strPort = parse.options.ports.front();
    }
    parse.options.strFile = parser.value(QStringLiteral("file"));
    parse.options.bAll = parser.isSet(QStringLiteral("all"));
    parse.options.bJson = parser.isSet(QStringLiteral("json"));
    parse.options.strLog = parser.value(QStringLiteral("log"));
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
    const bool bNeedsFile = command == ECliCommand::Update || command == ECliCommand::Check;
    if (bNeedsFile && parse.options.strFile.isEmpty()) {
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
    if (const SDeviceFamily* pFamily = FindDeviceFamilyNamed(ToCore(strName))) {
        return pFamily->nDeviceKind;
    }
    return std::nullopt;
}

QString FamilyName(int32_t nDeviceKind) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    return pFamily != nullptr ? FromCore(pFamily->cliName) : QString();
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
