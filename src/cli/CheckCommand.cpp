// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckCommand.h"

#include "app/ControlIds.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/UpdateFile.h"
#include "serial/AttachRules.h"
#include "update/OrniiiProtocol.h"
#include "update/UpdateFileCheck.h"

namespace {

constexpr double kMsPerSecond = 1000;

QString Hex(uint32_t nValue) {
    return QStringLiteral("%1").arg(nValue, 2, 16, QLatin1Char('0')).toUpper();
}

QString Seconds(double dSeconds) {
    return QString::number(dSeconds, 'f', 2);
}

QString FaultReason(const SFileFault& fault) {
    switch (fault.kind) {
        case EFileFault::ReadError:
            return clitext::kFaultReadError.toString();
        case EFileFault::EmptyLine:
            return clitext::kFaultEmptyLine.toString();
        case EFileFault::LineTooLong:
            return clitext::kFaultLineTooLong.toString();
        case EFileFault::NoColon:
            return clitext::kFaultNoColon.toString();
        case EFileFault::NotHexDigit:
            return clitext::kFaultNotHexDigit.toString().arg(fault.nDetail);
        case EFileFault::OddDigits:
            return clitext::kFaultOddDigits.toString();
        case EFileFault::ZeroLength:
            return clitext::kFaultZeroLength.toString();
        case EFileFault::CutShort:
            return clitext::kFaultCutShort.toString().arg(fault.nDetail);
        case EFileFault::None:
            break;
    }
    return QString();
}

QString HexWarningText(const SHexWarning& warning) {
    switch (warning.kind) {
        case EHexWarning::TooShort:
            return clitext::kHexTooShort.toString().arg(warning.nFound).arg(warning.nExpected);
        case EHexWarning::LengthMismatch:
            return clitext::kHexLengthMismatch.toString()
                .arg(warning.nFound)
                .arg(warning.nExpected);
        case EHexWarning::UnknownType:
            return clitext::kHexUnknownType.toString().arg(Hex(warning.nFound));
        case EHexWarning::BadChecksum:
            break;
    }
    return clitext::kHexBadChecksum.toString().arg(Hex(warning.nFound), Hex(warning.nExpected));
}

// Lines for .kyc files, records for the binary ones.
QStringView PlaceFormat(int32_t nDeviceKind) {
    return nDeviceKind == DEVICE_ESC ? clitext::kCheckAtLine : clitext::kCheckAtRecord;
}

int TellRefusal(const SUpdateFileCheck& check, const SCliOptions& options, const QString& strShown,
                CConsoleOutput& output) {
    output.Error(check.refusal->toString());
    const SFileFault& fault = check.count.fault;
    if (fault.kind != EFileFault::None) {
        output.Error(PlaceFormat(options.nDeviceKind)
                         .toString()
                         .arg(strShown)
                         .arg(fault.nPosition)
                         .arg(FaultReason(fault)));
    }
    return kExitMessage;
}

void TellHexWarnings(const SHexWarnings& hex, const QString& strShown, CConsoleOutput& output) {
    for (const SHexWarning& warning : hex.listed) {
        output.Error(clitext::kCheckWarningAtLine.toString()
                         .arg(strShown)
                         .arg(warning.nLine)
                         .arg(HexWarningText(warning)));
    }
    if (hex.nCount > hex.listed.size()) {
        output.Error(clitext::kCheckMoreWarnings.toString().arg(strShown).arg(hex.nCount -
                                                                              hex.listed.size()));
    }
}

void TellSummary(const SUpdateFileCheck& check, const SCliOptions& options, const QString& strShown,
                 CConsoleOutput& output) {
    output.Line(clitext::kCheckSummary.toString()
                    .arg(strShown)
                    .arg(check.count.nFrames)
                    .arg(check.count.nTotal)
                    .arg(Seconds(WireSeconds(check.nWireByteTimes)))
                    .arg(kLineBaudRate));
    if (options.nDeviceKind == DEVICE_ORNIII) {
        output.Line(clitext::kCheckEraseOnTop.toString().arg(
            strShown, Seconds(orniii::kEraseReplyTimeoutMs / kMsPerSecond)));
    }
}

}  // namespace

int RunCheck(const SCliOptions& options, CConsoleOutput& output) {
    CUpdateFile file;
    if (!OpenUpdateFileOrTell(file, options.strFile, options.nDeviceKind, output)) {
        return kExitMessage;
    }
    const QString strShown = ShownArgument(options.strFile);
    const SUpdateFileCheck check = CheckUpdateFile(options.nDeviceKind, file.PathForEngine());
    if (check.refusal) {
        return TellRefusal(check, options, strShown, output);
    }
    TellHexWarnings(check.hex, strShown, output);
    TellSummary(check, options, strShown, output);
    return kExitSuccess;
}
