// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CheckCommand.h"
#include "cli/CoreText.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "app/DeviceFamilies.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/RunEvents.h"
#include "cli/UpdateFile.h"
#include "common/ControlIds.h"
#include "serial/AttachRules.h"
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
bool IsLineFile(int32_t nDeviceKind) {
    return FindDeviceFamily(nDeviceKind)->bHexLines;
}

QStringView PlaceFormat(int32_t nDeviceKind) {
    return IsLineFile(nDeviceKind) ? clitext::kCheckAtLine : clitext::kCheckAtRecord;
}

// A device that erases its flash before the first record may take up to this long.
std::optional<double> EraseSeconds(int32_t nDeviceKind) {
    const uint32_t nEraseMs = FindDeviceFamily(nDeviceKind)->nEraseTimeoutMs;
    if (nEraseMs == 0) {
        return std::nullopt;
    }
    return nEraseMs / kMsPerSecond;
}

int TellRefusal(const SUpdateFileCheck& check, const SCliOptions& options, const QString& strShown,
                CConsoleOutput& output) {
    output.Error(FromCore(*check.refusal));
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
    if (const std::optional<double> dErase = EraseSeconds(options.nDeviceKind)) {
        output.Line(clitext::kCheckEraseOnTop.toString().arg(strShown, Seconds(*dErase)));
    }
}

// --json: one object with what the text tells, keys as the other events name them; no port.
QJsonObject CheckObject(const SCliOptions& options, const QString& strShown, int nExit) {
    return {{QStringLiteral("event"), runevent::kCheck.toString()},
            {QStringLiteral("port"), QJsonValue()},
            {QStringLiteral("file"), strShown},
            {QStringLiteral("family"), FromCore(FindDeviceFamily(options.nDeviceKind)->cliName)},
            {QStringLiteral("result"), nExit == kExitSuccess ? clitext::kResultSuccess.toString()
                                                             : clitext::kResultFailure.toString()},
            {QStringLiteral("exit"), nExit}};
}

int WriteCheckObject(const QJsonObject& object, CConsoleOutput& output) {
    output.Out().write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
    return object.value(QStringLiteral("exit")).toInt();
}

int WriteRefusal(const SUpdateFileCheck& check, const SCliOptions& options, const QString& strShown,
                 CConsoleOutput& output) {
    QJsonObject object = CheckObject(options, strShown, kExitMessage);
    object.insert(QStringLiteral("message"), FromCore(*check.refusal));
    const SFileFault& fault = check.count.fault;
    if (fault.kind != EFileFault::None) {
        object.insert(
            IsLineFile(options.nDeviceKind) ? QStringLiteral("line") : QStringLiteral("record"),
            qint64(fault.nPosition));
        object.insert(QStringLiteral("reason"), FaultReason(fault));
    }
    return WriteCheckObject(object, output);
}

int WriteAcceptance(const SUpdateFileCheck& check, const SCliOptions& options,
                    const QString& strShown, CConsoleOutput& output) {
    QJsonObject object = CheckObject(options, strShown, kExitSuccess);
    object.insert(QStringLiteral("frames"), qint64(check.count.nFrames));
    object.insert(QStringLiteral("bytes"), qint64(check.count.nTotal));
    object.insert(QStringLiteral("wire_seconds"), WireSeconds(check.nWireByteTimes));
    object.insert(QStringLiteral("baud"), qint64(kLineBaudRate));
    if (const std::optional<double> dErase = EraseSeconds(options.nDeviceKind)) {
        object.insert(QStringLiteral("erase_seconds"), *dErase);
    }
    QJsonArray warnings;
    for (const SHexWarning& warning : check.hex.listed) {
        warnings.append(QJsonObject{{QStringLiteral("line"), qint64(warning.nLine)},
                                    {QStringLiteral("text"), HexWarningText(warning)}});
    }
    object.insert(QStringLiteral("warnings"), warnings);
    object.insert(QStringLiteral("warning_count"), qint64(check.hex.nCount));
    return WriteCheckObject(object, output);
}

int RunCheckAsJson(const SCliOptions& options, CConsoleOutput& output) {
    const QString strShown = ShownArgument(options.strFile);
    CUpdateFile file;
    if (!file.Open(options.strFile)) {
        QJsonObject object = CheckObject(options, strShown, kExitMessage);
        object.insert(QStringLiteral("message"), FromCore(OpenFailureText(options.nDeviceKind)));
        object.insert(QStringLiteral("reason"), file.Reason());
        return WriteCheckObject(object, output);
    }
    const SUpdateFileCheck check =
        CheckUpdateFile(options.nDeviceKind, ToCore(file.PathForEngine()));
    return check.refusal ? WriteRefusal(check, options, strShown, output)
                         : WriteAcceptance(check, options, strShown, output);
}

}  // namespace

int RunCheck(const SCliOptions& options, CConsoleOutput& output) {
    if (options.bJson) {
        return RunCheckAsJson(options, output);
    }
    CUpdateFile file;
    if (!OpenUpdateFileOrTell(file, options.strFile, options.nDeviceKind, output)) {
        return kExitMessage;
    }
    const QString strShown = ShownArgument(options.strFile);
    const SUpdateFileCheck check =
        CheckUpdateFile(options.nDeviceKind, ToCore(file.PathForEngine()));
    if (check.refusal) {
        return TellRefusal(check, options, strShown, output);
    }
    TellHexWarnings(check.hex, strShown, output);
    TellSummary(check, options, strShown, output);
    return kExitSuccess;
}
