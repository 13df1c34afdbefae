// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckCommand.h"

#include <cstdio>
#include <optional>

#include "app/DeviceFamilies.h"
#include "app/UpdateFileCheck.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/FillText.h"
#include "cli/JsonLine.h"
#include "cli/RunEvents.h"
#include "cli/UpdateFile.h"
#include "common/ControlIds.h"
#include "serial/AttachRules.h"

namespace {

constexpr double kMsPerSecond = 1000;
constexpr int kSecondsDecimals = 2;

std::string Hex(uint32_t nValue) {
    char achText[16];
    std::snprintf(achText, sizeof achText, "%02X", nValue);
    return achText;
}

std::string Seconds(double dSeconds) {
    return FixedText(dSeconds, kSecondsDecimals);
}

std::string FaultReason(const SFileFault& fault) {
    switch (fault.kind) {
        case EFileFault::ReadError:
            return std::string(clitext::kFaultReadError);
        case EFileFault::EmptyLine:
            return std::string(clitext::kFaultEmptyLine);
        case EFileFault::LineTooLong:
            return std::string(clitext::kFaultLineTooLong);
        case EFileFault::NoColon:
            return std::string(clitext::kFaultNoColon);
        case EFileFault::NotHexDigit:
            return FillText(clitext::kFaultNotHexDigit, {DecimalText(int64_t(fault.nDetail))});
        case EFileFault::OddDigits:
            return std::string(clitext::kFaultOddDigits);
        case EFileFault::ZeroLength:
            return std::string(clitext::kFaultZeroLength);
        case EFileFault::CutShort:
            return FillText(clitext::kFaultCutShort, {DecimalText(int64_t(fault.nDetail))});
        case EFileFault::None:
            break;
    }
    return {};
}

std::string HexWarningText(const SHexWarning& warning) {
    switch (warning.kind) {
        case EHexWarning::TooShort:
            return FillText(clitext::kHexTooShort,
                            {DecimalText(warning.nFound), DecimalText(warning.nExpected)});
        case EHexWarning::LengthMismatch:
            return FillText(clitext::kHexLengthMismatch,
                            {DecimalText(warning.nFound), DecimalText(warning.nExpected)});
        case EHexWarning::UnknownType:
            return FillText(clitext::kHexUnknownType, {Hex(warning.nFound)});
        case EHexWarning::BadChecksum:
            break;
    }
    return FillText(clitext::kHexBadChecksum, {Hex(warning.nFound), Hex(warning.nExpected)});
}

// Lines for .kyc files, records for the binary ones.
bool IsLineFile(const SDeviceFamily& family) {
    return family.bHexLines;
}

std::string_view PlaceFormat(const SDeviceFamily& family) {
    return IsLineFile(family) ? clitext::kCheckAtLine : clitext::kCheckAtRecord;
}

// A device that erases its flash before the first record may take up to this long.
std::optional<double> EraseSeconds(const SDeviceFamily& family) {
    const uint32_t nEraseMs = family.nEraseTimeoutMs;
    if (nEraseMs == 0) {
        return std::nullopt;
    }
    return nEraseMs / kMsPerSecond;
}

int TellRefusal(const SUpdateFileCheck& check, const SCliOptions& options,
                const std::string& strShown, CConsoleOutput& output) {
    output.Error(std::string(*check.refusal));
    const SFileFault& fault = check.count.fault;
    if (fault.kind != EFileFault::None) {
        output.Error(
            FillText(PlaceFormat(*options.pFamily),
                     {strShown, DecimalText(int64_t(fault.nPosition)), FaultReason(fault)}));
    }
    return kExitMessage;
}

void TellHexWarnings(const SHexWarnings& hex, const std::string& strShown, CConsoleOutput& output) {
    for (const SHexWarning& warning : hex.listed) {
        output.Error(
            FillText(clitext::kCheckWarningAtLine,
                     {strShown, DecimalText(int64_t(warning.nLine)), HexWarningText(warning)}));
    }
    if (hex.nCount > hex.listed.size()) {
        output.Error(FillText(clitext::kCheckMoreWarnings,
                              {strShown, DecimalText(int64_t(hex.nCount - hex.listed.size()))}));
    }
}

void TellSummary(const SUpdateFileCheck& check, const SCliOptions& options,
                 const std::string& strShown, CConsoleOutput& output) {
    output.Line(FillText(clitext::kCheckSummary,
                         {strShown, DecimalText(int64_t(check.count.nFrames)),
                          DecimalText(int64_t(check.count.nTotal)),
                          Seconds(WireSeconds(check.nWireByteTimes)), DecimalText(kLineBaudRate)}));
    if (const std::optional<double> dErase = EraseSeconds(*options.pFamily)) {
        output.Line(FillText(clitext::kCheckEraseOnTop, {strShown, Seconds(*dErase)}));
    }
}

// --json: one object with what the text tells, keys as the other events name them; no port.
nlohmann::json CheckObject(const SCliOptions& options, const std::string& strShown, int nExit) {
    return {{"event", runevent::kCheck},
            {"port", nullptr},
            {"file", strShown},
            {"family", options.pFamily->cliName},
            {"result", nExit == kExitSuccess ? clitext::kResultSuccess : clitext::kResultFailure},
            {"exit", nExit}};
}

int WriteCheckObject(const nlohmann::json& object, CConsoleOutput& output) {
    output.Out().Write(JsonLine(object));
    return JsonInt(object, "exit");
}

int WriteRefusal(const SUpdateFileCheck& check, const SCliOptions& options,
                 const std::string& strShown, CConsoleOutput& output) {
    nlohmann::json object = CheckObject(options, strShown, kExitMessage);
    object["message"] = *check.refusal;
    const SFileFault& fault = check.count.fault;
    if (fault.kind != EFileFault::None) {
        object[IsLineFile(*options.pFamily) ? "line" : "record"] = int64_t(fault.nPosition);
        object["reason"] = FaultReason(fault);
    }
    return WriteCheckObject(object, output);
}

int WriteAcceptance(const SUpdateFileCheck& check, const SCliOptions& options,
                    const std::string& strShown, CConsoleOutput& output) {
    nlohmann::json object = CheckObject(options, strShown, kExitSuccess);
    object["frames"] = int64_t(check.count.nFrames);
    object["bytes"] = int64_t(check.count.nTotal);
    object["wire_seconds"] = JsonNumber(WireSeconds(check.nWireByteTimes));
    object["baud"] = int64_t(kLineBaudRate);
    if (const std::optional<double> dErase = EraseSeconds(*options.pFamily)) {
        object["erase_seconds"] = JsonNumber(*dErase);
    }
    nlohmann::json warnings = nlohmann::json::array();
    for (const SHexWarning& warning : check.hex.listed) {
        warnings.push_back({{"line", int64_t(warning.nLine)}, {"text", HexWarningText(warning)}});
    }
    object["warnings"] = warnings;
    object["warning_count"] = int64_t(check.hex.nCount);
    return WriteCheckObject(object, output);
}

int RunCheckAsJson(const SCliOptions& options, CConsoleOutput& output) {
    const std::string strShown = ShownArgument(options.strFile);
    CUpdateFile file;
    if (!file.Open(options.strFile)) {
        nlohmann::json object = CheckObject(options, strShown, kExitMessage);
        object["message"] = OpenFailureText(options.pFamily->nDeviceKind);
        object["reason"] = file.Reason();
        return WriteCheckObject(object, output);
    }
    const SUpdateFileCheck check =
        CheckUpdateFile(options.pFamily->nDeviceKind, file.PathForEngine());
    return check.refusal ? WriteRefusal(check, options, strShown, output)
                         : WriteAcceptance(check, options, strShown, output);
}

}  // namespace

int RunCheck(const SCliOptions& options, CConsoleOutput& output) {
    if (options.bJson) {
        return RunCheckAsJson(options, output);
    }
    CUpdateFile file;
    if (!OpenUpdateFileOrTell(file, options.strFile, *options.pFamily, output)) {
        return kExitMessage;
    }
    const std::string strShown = ShownArgument(options.strFile);
    const SUpdateFileCheck check =
        CheckUpdateFile(options.pFamily->nDeviceKind, file.PathForEngine());
    if (check.refusal) {
        return TellRefusal(check, options, strShown, output);
    }
    TellHexWarnings(check.hex, strShown, output);
    TellSummary(check, options, strShown, output);
    return kExitSuccess;
}
