// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ParseCliArguments.h"

#include <QMap>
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
    {u"--family", EOption::Family, true}, {u"--file", EOption::File, true},
    {u"--port", EOption::Port, true},     {u"--wait", EOption::Wait, true},
    {u"--quiet", EOption::Quiet, false},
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

constexpr QStringView kHelpOption = u"--help";

const SOptionSpec* FindOptionSpec(QStringView name) {
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

const SCommandSpec* FindCommandSpec(QStringView name) {
    for (const SCommandSpec& spec : kCommandSpecs) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

QString OptionName(EOption option) {
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (spec.option == option) {
            return spec.name.toString();
        }
    }
    return {};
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

// The raw words of the command line: the command and each option with its value.
struct SRawArguments {
    QString strCommand;
    QMap<EOption, QString> values;
};

std::optional<QString> CollectArguments(const QStringList& args, SRawArguments& raw) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& strArg = args[i];
        if (!strArg.startsWith(u"--")) {
            if (!raw.strCommand.isEmpty()) {
                return clitext::kUnexpectedArgument.toString().arg(strArg);
            }
            raw.strCommand = strArg;
            continue;
        }
        const qsizetype nEquals = strArg.indexOf(u'=');
        const QString strName = nEquals < 0 ? strArg : strArg.left(nEquals);
        const SOptionSpec* pSpec = FindOptionSpec(strName);
        if (pSpec == nullptr || (!pSpec->bTakesValue && nEquals >= 0)) {
            return clitext::kUnknownOption.toString().arg(strArg);
        }
        if (raw.values.contains(pSpec->option)) {
            return clitext::kRepeatedOption.toString().arg(strName);
        }
        QString strValue;
        if (nEquals >= 0) {
            strValue = strArg.mid(nEquals + 1);
        } else if (pSpec->bTakesValue && i + 1 < args.size()) {
            strValue = args[++i];
        }
        if (pSpec->bTakesValue && strValue.isEmpty()) {
            return clitext::kMissingValue.toString().arg(strName);
        }
        raw.values.insert(pSpec->option, strValue);
    }
    return std::nullopt;
}

std::optional<QString> CheckOptionsApply(const SRawArguments& raw, const SCommandSpec& command) {
    for (auto it = raw.values.cbegin(); it != raw.values.cend(); ++it) {
        if ((command.nAllowedOptions & Bit(it.key())) == 0) {
            return clitext::kOptionNotForCommand.toString().arg(OptionName(it.key()),
                                                                command.name.toString());
        }
    }
    return std::nullopt;
}

// The options of a known command whose options all apply to it.
SCliParse CheckedOptions(const SRawArguments& raw, ECliCommand command) {
    SCliParse parse;
    parse.options.command = command;
    parse.options.bQuiet = raw.values.contains(EOption::Quiet);
    parse.options.strPort = raw.values.value(EOption::Port);
    parse.options.strFile = raw.values.value(EOption::File);
    if (command != ECliCommand::List) {
        if (!raw.values.contains(EOption::Family)) {
            return UsageError(clitext::kMissingFamily.toString());
        }
        const QString strFamily = raw.values.value(EOption::Family);
        const auto nDeviceKind = DeviceKindForFamilyName(strFamily);
        if (!nDeviceKind) {
            return UsageError(clitext::kUnknownFamily.toString().arg(strFamily));
        }
        parse.options.nDeviceKind = *nDeviceKind;
    }
    if (command == ECliCommand::Update && parse.options.strFile.isEmpty()) {
        return UsageError(clitext::kMissingFile.toString());
    }
    if (raw.values.contains(EOption::Wait)) {
        const QString strWait = raw.values.value(EOption::Wait);
        const auto nWaitMs = WaitMsFromSeconds(strWait);
        if (!nWaitMs) {
            return UsageError(clitext::kBadWait.toString().arg(strWait));
        }
        parse.options.nWaitMs = *nWaitMs;
    }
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
    if (args.contains(kHelpOption)) {
        SCliParse parse;
        parse.kind = SCliParse::EKind::Help;
        return parse;
    }
    SRawArguments raw;
    if (const auto problem = CollectArguments(args, raw)) {
        return UsageError(*problem);
    }
    if (raw.strCommand.isEmpty()) {
        return UsageError(clitext::kMissingCommand.toString());
    }
    const SCommandSpec* pCommand = FindCommandSpec(raw.strCommand);
    if (pCommand == nullptr) {
        return UsageError(clitext::kUnknownCommand.toString().arg(raw.strCommand));
    }
    if (const auto problem = CheckOptionsApply(raw, *pCommand)) {
        return UsageError(*problem);
    }

    return CheckedOptions(raw, pCommand->command);
}
