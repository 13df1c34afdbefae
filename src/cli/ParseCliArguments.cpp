// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ParseCliArguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "cli/FillText.h"
#include "cli/PortDevice.h"

namespace {

enum class EOption : unsigned { Family, File, Port, Wait, Quiet, All, Json, Log };

constexpr unsigned Bit(EOption option) {
    return 1u << static_cast<unsigned>(option);
}

struct SOptionSpec {
    std::string_view name;
    EOption option;
    bool bTakesValue;
    // May be given more than once where the command takes several (checked there).
    bool bRepeatable = false;
};

constexpr SOptionSpec kOptionSpecs[] = {
    {"family", EOption::Family, true},   {"file", EOption::File, true},
    {"port", EOption::Port, true, true}, {"wait", EOption::Wait, true},
    {"quiet", EOption::Quiet, false},    {"all", EOption::All, false},
    {"json", EOption::Json, false},      {"log", EOption::Log, true},
};

struct SCommandSpec {
    std::string_view name;
    ECliCommand command;
    unsigned nAllowedOptions;
    bool bSeveralPorts;
};

constexpr SCommandSpec kCommandSpecs[] = {
    {"list", ECliCommand::List, Bit(EOption::Quiet) | Bit(EOption::Json), false},
    {"version", ECliCommand::Version,
     Bit(EOption::Family) | Bit(EOption::Port) | Bit(EOption::Wait) | Bit(EOption::Quiet) |
         Bit(EOption::Json),
     false},
    {"update", ECliCommand::Update,
     Bit(EOption::Family) | Bit(EOption::File) | Bit(EOption::Port) | Bit(EOption::Wait) |
         Bit(EOption::Quiet) | Bit(EOption::All) | Bit(EOption::Json) | Bit(EOption::Log),
     true},
    {"check", ECliCommand::Check, Bit(EOption::Family) | Bit(EOption::File) | Bit(EOption::Json),
     false},
};

constexpr std::string_view kLongDashes = "--";
constexpr char kShortDash = '-';
constexpr char kShortHelp = 'h';
constexpr char kValueMark = '=';
// How CLI11 names the option in its errors: "--port: 1 required ..." for a missing value,
// "quiet was given a disallowed flag override" for a value given to a flag.
constexpr std::string_view kMissingValueMark = ":";
constexpr std::string_view kFlagValueMark = " ";

const SCommandSpec* FindCommandSpec(std::string_view name) {
    for (const SCommandSpec& spec : kCommandSpecs) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

// An option as the user writes it: "-h", "--family".
std::string Spelled(std::string_view name) {
    return name.size() == 1 ? std::string(1, kShortDash) + std::string(name)
                            : std::string(kLongDashes) + std::string(name);
}

std::string LongName(const SOptionSpec& spec) {
    return Spelled(spec.name);
}

// What the words held, as the parser collected it: every occurrence of each option with its
// values in order, the words that are no option, the unknown options, and the faults.
struct SCollected {
    std::map<std::string_view, size_t> counts;
    std::map<std::string_view, std::vector<std::string>> values;
    std::vector<std::string> positional;
    std::vector<std::string> unknown;
    bool bHelp = false;
    bool bVersion = false;
    std::optional<std::string_view> lacksValue;
    std::optional<std::string_view> flagWithValue;
    bool bUnreadable = false;

    bool IsSet(std::string_view name) const {
        const auto it = counts.find(name);
        return it != counts.end() && it->second > 0;
    }
    const std::vector<std::string>& Values(std::string_view name) const {
        static const std::vector<std::string> kNone;
        const auto it = values.find(name);
        return it != values.end() ? it->second : kNone;
    }
    std::string Value(std::string_view name) const {
        const std::vector<std::string>& given = Values(name);
        return given.empty() ? std::string() : given.back();
    }
};

// CLI11 reads "--name=" as the name alone and takes the next word as its value; the empty value
// is handed over as a word of its own instead. Words after "--" are left as they are.
std::vector<std::string> WithEmptyValuesApart(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    bool bOptionsEnded = false;
    for (const std::string& strWord : args) {
        bOptionsEnded = bOptionsEnded || strWord == kLongDashes;
        const auto* pSpec = std::find_if(
            std::begin(kOptionSpecs), std::end(kOptionSpecs), [&](const SOptionSpec& spec) {
                return spec.bTakesValue && strWord == LongName(spec) + kValueMark;
            });
        if (!bOptionsEnded && pSpec != std::end(kOptionSpecs)) {
            words.push_back(LongName(*pSpec));
            words.emplace_back();
        } else {
            words.push_back(strWord);
        }
    }
    return words;
}

// The unknown option's name without its dashes and value: "-qx" is the short option q first.
std::string UnknownName(const std::string& strWord) {
    if (!strWord.starts_with(kLongDashes)) {
        return strWord.substr(1, 1);
    }
    const std::string strName = strWord.substr(kLongDashes.size());
    return strName.substr(0, strName.find(kValueMark));
}

// Short options written together ("-vh") are each an option: -h among them asks for the help,
// though CLI11 leaves the word whole once its first letter is unknown.
bool IsShortHelpAmong(const std::string& strWord) {
    return !strWord.starts_with(kLongDashes) && strWord.find(kShortHelp, 1) != std::string::npos;
}

// Which option a CLI11 error names, by its mark.
std::optional<std::string_view> NamedOption(const std::string& strError, bool bValue,
                                            std::string_view mark) {
    for (const SOptionSpec& spec : kOptionSpecs) {
        const std::string strName = bValue ? LongName(spec) : std::string(spec.name);
        if (spec.bTakesValue == bValue && strError.starts_with(strName + std::string(mark))) {
            return spec.name;
        }
    }
    return std::nullopt;
}

// Where a word that gave a flag its value stands, so that it can be read as the flag alone and
// the words after it are read too: the first such word that follows no option taking a value.
std::optional<size_t> FlagValueWord(const std::vector<std::string>& words, std::string_view flag) {
    const std::string strPrefix = Spelled(flag) + kValueMark;
    for (size_t i = 0; i < words.size() && words[i] != kLongDashes; ++i) {
        const bool bAfterValueOption =
            i > 0 && std::any_of(std::begin(kOptionSpecs), std::end(kOptionSpecs),
                                 [&](const SOptionSpec& spec) {
                                     return spec.bTakesValue && words[i - 1] == LongName(spec);
                                 });
        if (words[i].starts_with(strPrefix) && !bAfterValueOption) {
            return i;
        }
    }
    return std::nullopt;
}

struct SParser {
    CLI::App app;
    CLI::Option* pHelp = nullptr;
    CLI::Option* pVersion = nullptr;
    CLI::Option* pWords = nullptr;
    std::map<std::string_view, CLI::Option*> options;

    SParser() {
        app.set_help_flag();
        app.allow_extras();
        app.positionals_at_end(false);
        pHelp = app.add_flag("-h,--help");
        pVersion = app.add_flag("--version");
        for (const SOptionSpec& spec : kOptionSpecs) {
            CLI::Option* pOption = nullptr;
            if (spec.bTakesValue) {
                pOption = app.add_option(LongName(spec))
                              ->expected(1)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            } else {
                pOption = app.add_flag(LongName(spec))->disable_flag_override();
            }
            options[spec.name] = pOption;
        }
        pWords = app.add_option("words")->expected(-1)->multi_option_policy(
            CLI::MultiOptionPolicy::TakeAll);
    }

    // False at a fault that ends CLI11's reading, told in collected.
    bool Parse(std::vector<std::string> words, SCollected& collected) {
        std::reverse(words.begin(), words.end());
        bool bRead = true;
        try {
            app.parse(words);
        } catch (const CLI::ArgumentMismatch& error) {
            const std::string strError = error.what();
            collected.lacksValue = NamedOption(strError, true, kMissingValueMark);
            collected.flagWithValue = NamedOption(strError, false, kFlagValueMark);
            collected.bUnreadable = !collected.lacksValue && !collected.flagWithValue;
            bRead = false;
        } catch (const CLI::Error&) {
            collected.bUnreadable = true;
            bRead = false;
        }
        Collect(collected);
        return bRead;
    }

    void Collect(SCollected& collected) const {
        collected.bHelp = pHelp->count() > 0;
        collected.bVersion = pVersion->count() > 0;
        for (const SOptionSpec& spec : kOptionSpecs) {
            const CLI::Option* pOption = options.at(spec.name);
            collected.counts[spec.name] = pOption->count();
            if (spec.bTakesValue) {
                collected.values[spec.name] = pOption->results();
            }
        }
        collected.positional = pWords->results();
        for (const std::string& strExtra : app.remaining()) {
            if (strExtra != kLongDashes && strExtra.size() > 1 && strExtra[0] == kShortDash) {
                collected.unknown.push_back(UnknownName(strExtra));
                collected.bHelp = collected.bHelp || IsShortHelpAmong(strExtra);
            }
        }
    }
};

// The words read through to their end. A flag given a value is a fault, but the words after it
// are read all the same, so that --help after it still wins and a fault named first still is.
// CLI11 reads "--quiet=" as the flag alone; the word gives the flag a value all the same, and
// is read as the flag alone from here on.
std::optional<std::string_view> TakeEmptyFlagValues(std::vector<std::string>& words) {
    std::optional<std::string_view> found;
    for (const SOptionSpec& spec : kOptionSpecs) {
        const std::optional<size_t> nAt =
            spec.bTakesValue ? std::nullopt : FlagValueWord(words, spec.name);
        if (nAt && words[*nAt] == Spelled(spec.name) + kValueMark) {
            words[*nAt] = Spelled(spec.name);
            found = found.value_or(spec.name);
        }
    }
    return found;
}

SCollected CollectWords(const std::vector<std::string>& args) {
    std::vector<std::string> words = WithEmptyValuesApart(args);
    std::optional<std::string_view> firstFlagWithValue = TakeEmptyFlagValues(words);
    for (;;) {
        SCollected collected;
        SParser parser;
        const bool bRead = parser.Parse(words, collected);
        const std::optional<size_t> nAt =
            collected.flagWithValue ? FlagValueWord(words, *collected.flagWithValue) : std::nullopt;
        if (bRead || !nAt) {
            if (firstFlagWithValue) {
                collected.flagWithValue = firstFlagWithValue;
            }
            return collected;
        }
        firstFlagWithValue = firstFlagWithValue.value_or(*collected.flagWithValue);
        words[*nAt] = Spelled(*collected.flagWithValue);
    }
}

SCliParse UsageError(const std::string& strProblem) {
    SCliParse parse;
    parse.kind = SCliParse::EKind::UsageError;
    parse.strUsageLine = FillText(clitext::kUsageLine, {strProblem});
    return parse;
}

// A number of seconds in C notation, blanks around it and a plus sign allowed.
std::optional<uint32_t> WaitMsFromSeconds(const std::string& strSeconds) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t nFirst = strSeconds.find_first_not_of(kBlanks);
    std::string_view number = nFirst == std::string::npos
                                  ? std::string_view()
                                  : std::string_view(strSeconds).substr(nFirst);
    number = number.substr(0, number.find_last_not_of(kBlanks) + 1);
    if (number.starts_with('+')) {
        number.remove_prefix(1);
    }
    double seconds = 0;
    const char* pEnd = number.data() + number.size();
    const auto [pStop, error] =
        std::from_chars(number.data(), pEnd, seconds, std::chars_format::general);
    if (number.empty() || error != std::errc() || pStop != pEnd ||
        !(seconds >= 0 && seconds <= kMaxWaitSeconds)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(std::llround(seconds * 1000));
}

// The parser's own error texts are not ours: the fault is named from what it collected instead.
std::optional<std::string> ParseProblem(const SCollected& collected) {
    if (!collected.unknown.empty()) {
        return FillText(clitext::kUnknownOption, {Spelled(collected.unknown.front())});
    }
    if (collected.lacksValue) {
        return FillText(clitext::kMissingValue, {Spelled(*collected.lacksValue)});
    }
    // As the words have always been told: the first flag given, whichever of them took the value.
    if (collected.flagWithValue) {
        for (const SOptionSpec& spec : kOptionSpecs) {
            if (!spec.bTakesValue && collected.IsSet(spec.name)) {
                return FillText(clitext::kUnexpectedValue, {Spelled(spec.name)});
            }
        }
        return FillText(clitext::kUnexpectedValue, {Spelled(*collected.flagWithValue)});
    }
    if (collected.bUnreadable) {
        return std::string(clitext::kUnreadableArguments);
    }
    return std::nullopt;
}

// The faults every command shares: a word too many, an option twice or without its value.
std::optional<std::string> CheckWords(const SCollected& collected) {
    if (collected.positional.size() > 1) {
        return FillText(clitext::kUnexpectedArgument, {collected.positional[1]});
    }
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (!spec.bRepeatable && collected.counts.at(spec.name) > 1) {
            return FillText(clitext::kRepeatedOption, {Spelled(spec.name)});
        }
        const std::vector<std::string>& values = collected.Values(spec.name);
        if (spec.bTakesValue && std::find(values.begin(), values.end(), "") != values.end()) {
            return FillText(clitext::kMissingValue, {Spelled(spec.name)});
        }
    }
    if (collected.positional.empty()) {
        return std::string(clitext::kMissingCommand);
    }
    return std::nullopt;
}

// Several ports, each device once, and only where the command takes them; --all in place of
// them.
std::optional<std::string> CheckPorts(const SCollected& collected, const SCommandSpec& command) {
    const std::vector<std::string>& ports = collected.Values("port");
    for (size_t i = 1; i < ports.size(); ++i) {
        if (!command.bSeveralPorts) {
            return FillText(clitext::kRepeatedOption, {Spelled("port")});
        }
        if (std::find(ports.begin(), ports.begin() + std::ptrdiff_t(i), ports[i]) !=
            ports.begin() + std::ptrdiff_t(i)) {
            return FillText(clitext::kRepeatedPort, {ports[i]});
        }
    }
    if (const auto same = FindPortsOfOneDevice(ports)) {
        return FillText(clitext::kSameDevicePorts, {same->first, same->second});
    }
    if (collected.IsSet("all") && !ports.empty()) {
        return std::string(clitext::kAllWithPort);
    }
    if (collected.IsSet("json") && collected.IsSet("quiet")) {
        return std::string(clitext::kJsonWithQuiet);
    }
    return std::nullopt;
}

std::optional<std::string> CheckOptionsApply(const SCollected& collected,
                                             const SCommandSpec& command) {
    for (const SOptionSpec& spec : kOptionSpecs) {
        if (collected.IsSet(spec.name) && (command.nAllowedOptions & Bit(spec.option)) == 0) {
            return FillText(clitext::kOptionNotForCommand, {Spelled(spec.name), command.name});
        }
    }
    return CheckPorts(collected, command);
}

// The options of a known command whose options all apply to it.
SCliParse CheckedOptions(const SCollected& collected, ECliCommand command) {
    SCliParse parse;
    parse.options.command = command;
    parse.options.bQuiet = collected.IsSet("quiet");
    parse.options.ports = collected.Values("port");
    if (parse.options.ports.size() == 1) {
        parse.options.strPort = parse.options.ports.front();
    }
    parse.options.strFile = collected.Value("file");
    parse.options.bAll = collected.IsSet("all");
    parse.options.bJson = collected.IsSet("json");
    parse.options.strLog = collected.Value("log");
    if (command != ECliCommand::List) {
        if (!collected.IsSet("family")) {
            return UsageError(std::string(clitext::kMissingFamily));
        }
        const std::string strFamily = collected.Value("family");
        parse.options.pFamily = FindDeviceFamilyNamed(strFamily);
        if (parse.options.pFamily == nullptr) {
            return UsageError(FillText(clitext::kUnknownFamily, {strFamily}));
        }
    }
    const bool bNeedsFile = command == ECliCommand::Update || command == ECliCommand::Check;
    if (bNeedsFile && parse.options.strFile.empty()) {
        return UsageError(std::string(clitext::kMissingFile));
    }
    if (collected.IsSet("wait")) {
        const std::string strWait = collected.Value("wait");
        const auto nWaitMs = WaitMsFromSeconds(strWait);
        if (!nWaitMs) {
            return UsageError(FillText(clitext::kBadWait, {strWait}));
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

SCliParse ParseCliArguments(const std::vector<std::string>& args) {
    const SCollected collected = CollectWords(args);
    if (collected.bHelp) {
        return Request(SCliParse::EKind::Help);
    }
    if (collected.bVersion) {
        return Request(SCliParse::EKind::Version);
    }
    if (const auto problem = ParseProblem(collected)) {
        return UsageError(*problem);
    }
    if (const auto problem = CheckWords(collected)) {
        return UsageError(*problem);
    }
    const std::string& strCommand = collected.positional.front();
    const SCommandSpec* pCommand = FindCommandSpec(strCommand);
    if (pCommand == nullptr) {
        return UsageError(FillText(clitext::kUnknownCommand, {strCommand}));
    }
    if (const auto problem = CheckOptionsApply(collected, *pCommand)) {
        return UsageError(*problem);
    }
    return CheckedOptions(collected, pCommand->command);
}
