// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Every text kelvoran-update-cli adds of its own. The engine's messages are not here: the console
// passes them on unchanged.
namespace clitext {

// The separator between the families of a list line.
inline constexpr QStringView kFamilySeparator = u",";

// A usage error: one line on stderr, "%1" names what is wrong.
inline constexpr QStringView kUsageLine = u"kelvoran-update-cli: %1 (see --help)";
inline constexpr QStringView kMissingCommand = u"missing command: list, version, update or check";
inline constexpr QStringView kUnknownCommand = u"unknown command '%1'";
inline constexpr QStringView kUnknownOption = u"unknown option '%1'";
inline constexpr QStringView kUnexpectedArgument = u"unexpected argument '%1'";
inline constexpr QStringView kMissingValue = u"%1 needs a value";
inline constexpr QStringView kUnexpectedValue = u"%1 takes no value";
inline constexpr QStringView kUnreadableArguments = u"the arguments could not be read";
inline constexpr QStringView kRepeatedOption = u"%1 given twice";
inline constexpr QStringView kOptionNotForCommand = u"%1 does not apply to %2";
inline constexpr QStringView kMissingFamily = u"missing --family: esc, zoke or orniii";
inline constexpr QStringView kUnknownFamily = u"unknown --family '%1': use esc, zoke or orniii";
inline constexpr QStringView kMissingFile = u"missing --file";
inline constexpr QStringView kBadWait = u"--wait '%1' is not a number of seconds from 0 to 86400";

inline constexpr QStringView kAllWithPort = u"--all and --port do not go together";
inline constexpr QStringView kJsonWithQuiet = u"--json and --quiet do not go together";
inline constexpr QStringView kRepeatedPort = u"--port '%1' given twice";
inline constexpr QStringView kSameDevicePorts = u"--port '%1' and '%2' name the same device";

// The description in the entry that --port puts in place of discovery.
inline constexpr QStringView kGivenPortDescription = u"Port given by --port";

// The line after the window's text for an update file that does not open: "%1" the file as
// given, "%2" the system's reason.
inline constexpr QStringView kFileNotOpened = u"%1: %2";
inline constexpr QStringView kNotARegularFile = u"not a regular file";

// check: "%1" the file as given. Problems and warnings name the line (.kyc) or the record.
inline constexpr QStringView kCheckSummary =
    u"%1: %2 frames, %3 bytes, %4 s on the wire at %5 baud";
inline constexpr QStringView kCheckEraseOnTop =
    u"%1: the device's flash erase comes on top, up to %2 s";
inline constexpr QStringView kCheckAtLine = u"%1: line %2: %3";
inline constexpr QStringView kCheckAtRecord = u"%1: record %2: %3";
inline constexpr QStringView kCheckWarningAtLine = u"%1: line %2: warning: %3";
inline constexpr QStringView kCheckMoreWarnings = u"%1: %2 more warnings";

// Why the update refuses a file, at the line or record named.
inline constexpr QStringView kFaultReadError = u"the file could not be read here";
inline constexpr QStringView kFaultEmptyLine = u"empty line";
inline constexpr QStringView kFaultLineTooLong = u"longer than 255 characters";
inline constexpr QStringView kFaultNoColon = u"does not begin with ':'";
inline constexpr QStringView kFaultNotHexDigit =
    u"character %1 is not a digit 0-9 or a capital letter A-F";
inline constexpr QStringView kFaultOddDigits = u"odd number of hexadecimal digits";
inline constexpr QStringView kFaultZeroLength = u"length byte 0";
inline constexpr QStringView kFaultCutShort = u"the file ends %1 bytes into this record";

// What an Intel HEX reader would object to; the device takes the line all the same.
inline constexpr QStringView kHexTooShort =
    u"too short for an Intel HEX record: %1 bytes, at least %2 needed";
inline constexpr QStringView kHexLengthMismatch =
    u"the Intel HEX record holds %1 data bytes, its length byte says %2";
inline constexpr QStringView kHexUnknownType =
    u"Intel HEX record type 0x%1 is not one of 0x00 to 0x05";
inline constexpr QStringView kHexBadChecksum =
    u"Intel HEX checksum 0x%1, the record's bytes need 0x%2";

// Ctrl+C (or SIGTERM, SIGHUP): before anything was sent, in the middle of an update, once the
// device had taken the whole file, and the second one, which ends the program at once.
inline constexpr QStringView kInterrupted = u"Interrupted.";
inline constexpr QStringView kUpdateInterrupted =
    u"Interrupted: the update stopped after the frame in flight, the port is closed; the device "
    u"needs a complete update.";
inline constexpr QStringView kInterruptedAfterUpdate =
    u"Interrupted after the update: the device took the whole file; its new version was not read.";
inline constexpr QStringView kUpdateEndedAtOnce =
    u"Interrupted again: the program ended at once, in the middle of the update; the device needs "
    u"a complete update.";

// Before anything starts, when the open-file limit leaves too little room for one run: "%1" the
// limit, "%2" the descriptors one run needs.
inline constexpr QStringView kTooFewDescriptors =
    u"Too few file descriptors: the limit (ulimit -n) is %1, one run needs %2.";

// The end of a run that the engine left without a message of its own.
inline constexpr QStringView kUpdateNotCompleted = u"The update did not complete.";
inline constexpr QStringView kNoFirmwareVersion =
    u"The device did not report its firmware version.";

// The progress bar's tail on a terminal: "%1" bytes a second, "%2:%3" minutes and seconds left.
inline constexpr QStringView kProgressRate = u"  %1 B/s, %2:%3 left";

// How a run ended, in the JSON, the log and the table of several devices.
inline constexpr QStringView kResultSuccess = u"success";
inline constexpr QStringView kResultFailure = u"failure";
inline constexpr QStringView kResultInterrupted = u"interrupted";

// --log: "%1" the log as given, "%2" why it cannot be written.
inline constexpr QStringView kLogRefused = u"%1: the log cannot be written: %2";
inline constexpr QStringView kLogIsTheUpdateFile = u"it is the update file";
// A run's record that did not reach the log: "%1" the log as given, "%2" why.
inline constexpr QStringView kLogNotWritten = u"%1: the record of this run was not written: %2";
inline constexpr QStringView kLogLockHeld = u"another program holds the log's lock";
inline constexpr QStringView kLogLockInterrupted = u"interrupted while waiting for the log's lock";
inline constexpr QStringView kLogWrittenShort = u"the system took only part of it";

// Several devices: each line of a device's run after its port; the table at the end, its time
// "%1" in seconds.
inline constexpr QStringView kPortLine = u"%1: %2";
inline constexpr QStringView kTableHeader[] = {u"port",   u"before", u"after",
                                               u"result", u"time",   u"message"};
inline constexpr QStringView kTableSeconds = u"%1 s";
inline constexpr QStringView kTableNoVersion = u"-";
// A device's process that ended without telling how its run ended: "%1" its exit status.
inline constexpr QStringView kRunLost = u"the run ended without a result (exit status %1)";
inline constexpr QStringView kRunNotStarted = u"the run could not be started";
// Told once the first Ctrl+C (or SIGTERM, SIGHUP) has been passed on to every run.
inline constexpr QStringView kStoppingEveryRun =
    u"Stopping every run after its frame in flight; a second Ctrl+C ends them at once.";
inline constexpr QStringView kNotUtf8FileName =
    u"%1: several devices at once need a file name in UTF-8; rename the file or update one "
    u"device at a time";

// A port that is present but may not be opened: "%1" the device, "%2" the group that owns it.
inline constexpr QStringView kPermissionHint =
    u"Hint: no permission to open %1; join the group that owns it (sudo usermod -aG %2 $USER), "
    u"then log in again.";
// The same when no group may read and write it (or only root's): "%1" the device.
inline constexpr QStringView kPermissionHintNoGroup =
    u"Hint: no permission to open %1, and no group to join gives it; install the udev rule "
    u"70-kelvoran-update-tool.rules (uaccess), replug the adapter, then check that "
    u"'getfacl %1' lists your user with rw-.";
inline constexpr QStringView kUnknownGroup = u"<group>";
// A port that is there and may be opened, but that another program holds: "%1" the device, "%2"
// the programs that have it open, each "%1 (process %2)" with its name and process id.
inline constexpr QStringView kPortInUseHint =
    u"Hint: %1 is in use by another program; close it, then try again.";
inline constexpr QStringView kPortInUseByHint =
    u"Hint: %1 is in use by %2; close it, then try again.";
inline constexpr QStringView kPortHolder = u"%1 (process %2)";
inline constexpr QStringView kPortHolderSeparator = u", ";

// stdout could not take the command's output: "%1" the system's reason.
inline constexpr QStringView kWriteError = u"kelvoran-update-cli: write error: %1";

// --version: "%1" the version.
inline constexpr QStringView kVersion = u"kelvoran-update-cli %1\nLicense GPL-3.0-or-later";

inline constexpr QStringView kHelp =
    u"Usage:\n"
    u"  kelvoran-update-cli list    [--json]\n"
    u"  kelvoran-update-cli version --family esc|zoke|orniii [--wait SECONDS]\n"
    u"  kelvoran-update-cli update  --family esc|zoke|orniii --file PATH [--wait SECONDS]\n"
    u"  kelvoran-update-cli update  --family esc|zoke|orniii --file PATH --all | --port NAME...\n"
    u"  kelvoran-update-cli check   --family esc|zoke|orniii --file PATH\n"
    u"\n"
    u"Commands:\n"
    u"  list       Print one line per present device: the families it fits, its port and its\n"
    u"             friendly name, separated by tabs.\n"
    u"  version    Wait until the device answers and print its firmware version.\n"
    u"  update     Wait until the device answers, then write the update file into it.\n"
    u"  check      Read the update file as the family's update would, without a device: the\n"
    u"             first problem with its line or record, or the frames, the bytes and the\n"
    u"             time they take on the wire. Exit 0 when the update would take the file, 1\n"
    u"             when it would refuse it.\n"
    u"\n"
    u"Options:\n"
    u"  --family esc|zoke|orniii\n"
    u"             The device family: esc for ESC devices, zoke for Zo-Ke / S.BUS devices,\n"
    u"             orniii for ORNIII devices. Needed by version, update and check.\n"
    u"  --file PATH\n"
    u"             The update file: *.kyc for esc, *.upd for zoke and orniii. Needed by update\n"
    u"             and check.\n"
    u"  --wait SECONDS\n"
    u"             How long to wait for the device to answer before giving up (default 10);\n"
    u"             the device is tried once also with 0.\n"
    u"  --port NAME\n"
    u"             Use this serial port instead of looking for the family's USB adapter, for\n"
    u"             example /dev/ttyUSB0 or COM3. Where the port's USB location is known, an\n"
    u"             ORNIII device is followed to the port it comes back on after its restart.\n"
    u"             update takes it several times to update those devices at once; two names\n"
    u"             of one device (a link, the same path) are refused.\n"
    u"  --all      update every device of the family present at the start, all at once. Each\n"
    u"             line of a device is led by its port; a table of the results ends the output.\n"
    u"             Exit status 0 only when every device was updated.\n"
    u"  --json     Write JSON Lines (events status, attached, version, progress, message, end,\n"
    u"             and summary for several devices) on stdout instead of the text; check\n"
    u"             writes one check event, list one device event per device (port,\n"
    u"             families, friendly_name, location).\n"
    u"  --log FILE Append one JSON line per update run to FILE: time, port, USB location,\n"
    u"             family, file, SHA-256, versions before and after, result, duration.\n"
    u"  --quiet    Print no status lines and no progress; messages still go to stderr.\n"
    u"  -h, --help Print this help.\n"
    u"  --version  Print the program's version.\n"
    u"\n"
    u"Output: status lines, the firmware version and the progress go to stdout; every message\n"
    u"of the run goes to stderr as one line, word for word.\n"
    u"\n"
    u"Ctrl+C during an update stops it after the frame in flight and closes the port; a second\n"
    u"Ctrl+C ends the program at once.\n"
    u"\n"
    u"Exit status: 0 success, 1 the run ended with a message, 2 usage error, 3 the update\n"
    u"succeeded but its --log record could not be written, 130 interrupted.\n"
    u"\n"
    u"Examples:\n"
    u"  kelvoran-update-cli list\n"
    u"  kelvoran-update-cli list --json\n"
    u"  kelvoran-update-cli version --family zoke\n"
    u"  kelvoran-update-cli update --family esc --file firmware.kyc\n"
    u"  kelvoran-update-cli check --family esc --file firmware.kyc\n"
    u"  kelvoran-update-cli update --family orniii --file repair.upd --wait 30 --quiet\n"
    u"  kelvoran-update-cli update --family esc --file firmware.kyc --port /dev/ttyUSB0\n"
    u"  kelvoran-update-cli update --family esc --file firmware.kyc --all --log bench.jsonl";

}  // namespace clitext
