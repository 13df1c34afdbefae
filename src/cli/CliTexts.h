// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Every text kelvoran-update-cli adds of its own. The engine's messages are not here: the console
// passes them on unchanged.
namespace clitext {

// The separator between the families of a list line.
inline constexpr std::string_view kFamilySeparator = ",";

// A usage error: one line on stderr, "%1" names what is wrong.
inline constexpr std::string_view kUsageLine = "kelvoran-update-cli: %1 (see --help)";
inline constexpr std::string_view kMissingCommand =
    "missing command: list, version, update or check";
inline constexpr std::string_view kUnknownCommand = "unknown command '%1'";
inline constexpr std::string_view kUnknownOption = "unknown option '%1'";
inline constexpr std::string_view kUnexpectedArgument = "unexpected argument '%1'";
inline constexpr std::string_view kMissingValue = "%1 needs a value";
inline constexpr std::string_view kUnexpectedValue = "%1 takes no value";
inline constexpr std::string_view kUnreadableArguments = "the arguments could not be read";
inline constexpr std::string_view kRepeatedOption = "%1 given twice";
inline constexpr std::string_view kOptionNotForCommand = "%1 does not apply to %2";
inline constexpr std::string_view kMissingFamily = "missing --family: esc, zoke or orniii";
inline constexpr std::string_view kUnknownFamily = "unknown --family '%1': use esc, zoke or orniii";
inline constexpr std::string_view kMissingFile = "missing --file";
inline constexpr std::string_view kBadWait =
    "--wait '%1' is not a number of seconds from 0 to 86400";

inline constexpr std::string_view kAllWithPort = "--all and --port do not go together";
inline constexpr std::string_view kJsonWithQuiet = "--json and --quiet do not go together";
inline constexpr std::string_view kRepeatedPort = "--port '%1' given twice";
inline constexpr std::string_view kSameDevicePorts = "--port '%1' and '%2' name the same device";

// The description in the entry that --port puts in place of discovery.
inline constexpr std::string_view kGivenPortDescription = "Port given by --port";

// The line after the window's text for an update file that does not open: "%1" the file as
// given, "%2" the system's reason.
inline constexpr std::string_view kFileNotOpened = "%1: %2";
inline constexpr std::string_view kNotARegularFile = "not a regular file";

// check: "%1" the file as given. Problems and warnings name the line (.kyc) or the record.
inline constexpr std::string_view kCheckSummary =
    "%1: %2 frames, %3 bytes, %4 s on the wire at %5 baud";
inline constexpr std::string_view kCheckEraseOnTop =
    "%1: the device's flash erase comes on top, up to %2 s";
inline constexpr std::string_view kCheckAtLine = "%1: line %2: %3";
inline constexpr std::string_view kCheckAtRecord = "%1: record %2: %3";
inline constexpr std::string_view kCheckWarningAtLine = "%1: line %2: warning: %3";
inline constexpr std::string_view kCheckMoreWarnings = "%1: %2 more warnings";

// Why the update refuses a file, at the line or record named.
inline constexpr std::string_view kFaultReadError = "the file could not be read here";
inline constexpr std::string_view kFaultEmptyLine = "empty line";
inline constexpr std::string_view kFaultLineTooLong = "longer than 255 characters";
inline constexpr std::string_view kFaultNoColon = "does not begin with ':'";
inline constexpr std::string_view kFaultNotHexDigit =
    "character %1 is not a digit 0-9 or a capital letter A-F";
inline constexpr std::string_view kFaultOddDigits = "odd number of hexadecimal digits";
inline constexpr std::string_view kFaultZeroLength = "length byte 0";
inline constexpr std::string_view kFaultCutShort = "the file ends %1 bytes into this record";

// What an Intel HEX reader would object to; the device takes the line all the same.
inline constexpr std::string_view kHexTooShort =
    "too short for an Intel HEX record: %1 bytes, at least %2 needed";
inline constexpr std::string_view kHexLengthMismatch =
    "the Intel HEX record holds %1 data bytes, its length byte says %2";
inline constexpr std::string_view kHexUnknownType =
    "Intel HEX record type 0x%1 is not one of 0x00 to 0x05";
inline constexpr std::string_view kHexBadChecksum =
    "Intel HEX checksum 0x%1, the record's bytes need 0x%2";

// Ctrl+C (or SIGTERM, SIGHUP): before anything was sent, in the middle of an update, once the
// device had taken the whole file, and the second one, which ends the program at once.
inline constexpr std::string_view kInterrupted = "Interrupted.";
inline constexpr std::string_view kUpdateInterrupted =
    "Interrupted: the update stopped after the frame in flight, the port is closed; the device "
    "needs a complete update.";
inline constexpr std::string_view kInterruptedAfterUpdate =
    "Interrupted after the update: the device took the whole file; its new version was not read.";
inline constexpr std::string_view kUpdateEndedAtOnce =
    "Interrupted again: the program ended at once, in the middle of the update; the device needs "
    "a complete update.";

// Before anything starts, when the open-file limit leaves too little room for one run: "%1" the
// limit, "%2" the descriptors one run needs.
inline constexpr std::string_view kTooFewDescriptors =
    "Too few file descriptors: the limit (ulimit -n) is %1, one run needs %2.";

// The end of a run that the engine left without a message of its own.
inline constexpr std::string_view kUpdateNotCompleted = "The update did not complete.";
inline constexpr std::string_view kNoFirmwareVersion =
    "The device did not report its firmware version.";

// The progress bar's tail on a terminal: "%1" bytes a second, "%2:%3" minutes and seconds left.
inline constexpr std::string_view kProgressRate = "  %1 B/s, %2:%3 left";

// How a run ended, in the JSON, the log and the table of several devices.
inline constexpr std::string_view kResultSuccess = "success";
inline constexpr std::string_view kResultFailure = "failure";
inline constexpr std::string_view kResultInterrupted = "interrupted";

// --log: "%1" the log as given, "%2" why it cannot be written.
inline constexpr std::string_view kLogRefused = "%1: the log cannot be written: %2";
inline constexpr std::string_view kLogIsTheUpdateFile = "it is the update file";
// A run's record that did not reach the log: "%1" the log as given, "%2" why.
inline constexpr std::string_view kLogNotWritten = "%1: the record of this run was not written: %2";
inline constexpr std::string_view kLogLockHeld = "another program holds the log's lock";
inline constexpr std::string_view kLogLockInterrupted =
    "interrupted while waiting for the log's lock";
inline constexpr std::string_view kLogWrittenShort = "the system took only part of it";

// Several devices: each line of a device's run after its port; the table at the end, its time
// "%1" in seconds.
inline constexpr std::string_view kPortLine = "%1: %2";
inline constexpr std::string_view kTableHeader[] = {"port",   "before", "after",
                                                    "result", "time",   "message"};
inline constexpr std::string_view kTableSeconds = "%1 s";
inline constexpr std::string_view kTableNoVersion = "-";
// A device's process that ended without telling how its run ended: "%1" its exit status.
inline constexpr std::string_view kRunLost = "the run ended without a result (exit status %1)";
inline constexpr std::string_view kRunNotStarted = "the run could not be started";
// Told once the first Ctrl+C (or SIGTERM, SIGHUP) has been passed on to every run.
inline constexpr std::string_view kStoppingEveryRun =
    "Stopping every run after its frame in flight; a second Ctrl+C ends them at once.";
inline constexpr std::string_view kNotUtf8FileName =
    "%1: several devices at once need a file name in UTF-8; rename the file or update one "
    "device at a time";

// A port that is present but may not be opened: "%1" the device, "%2" the group that owns it.
inline constexpr std::string_view kPermissionHint =
    "Hint: no permission to open %1; join the group that owns it (sudo usermod -aG %2 $USER), "
    "then log in again.";
// The same when no group may read and write it (or only root's): "%1" the device.
inline constexpr std::string_view kPermissionHintNoGroup =
    "Hint: no permission to open %1, and no group to join gives it; install the udev rule "
    "70-kelvoran-update-tool.rules (uaccess), replug the adapter, then check that "
    "'getfacl %1' lists your user with rw-.";
inline constexpr std::string_view kUnknownGroup = "<group>";
// A port that is there and may be opened, but that another program holds: "%1" the device, "%2"
// the programs that have it open, each "%1 (process %2)" with its name and process id.
inline constexpr std::string_view kPortInUseHint =
    "Hint: %1 is in use by another program; close it, then try again.";
inline constexpr std::string_view kPortInUseByHint =
    "Hint: %1 is in use by %2; close it, then try again.";
inline constexpr std::string_view kPortHolder = "%1 (process %2)";
inline constexpr std::string_view kPortHolderSeparator = ", ";

// stdout could not take the command's output: "%1" the system's reason.
inline constexpr std::string_view kWriteError = "kelvoran-update-cli: write error: %1";

// --version: "%1" the version.
inline constexpr std::string_view kVersion = "kelvoran-update-cli %1\nLicense GPL-3.0-or-later";

inline constexpr std::string_view kHelp =
    "Usage:\n"
    "  kelvoran-update-cli list    [--json]\n"
    "  kelvoran-update-cli version --family esc|zoke|orniii [--wait SECONDS]\n"
    "  kelvoran-update-cli update  --family esc|zoke|orniii --file PATH [--wait SECONDS]\n"
    "  kelvoran-update-cli update  --family esc|zoke|orniii --file PATH --all | --port NAME...\n"
    "  kelvoran-update-cli check   --family esc|zoke|orniii --file PATH\n"
    "\n"
    "Commands:\n"
    "  list       Print one line per present device: the families it fits, its port and its\n"
    "             friendly name, separated by tabs.\n"
    "  version    Wait until the device answers and print its firmware version.\n"
    "  update     Wait until the device answers, then write the update file into it.\n"
    "  check      Read the update file as the family's update would, without a device: the\n"
    "             first problem with its line or record, or the frames, the bytes and the\n"
    "             time they take on the wire. Exit 0 when the update would take the file, 1\n"
    "             when it would refuse it.\n"
    "\n"
    "Options:\n"
    "  --family esc|zoke|orniii\n"
    "             The device family: esc for ESC devices, zoke for Zo-Ke / S.BUS devices,\n"
    "             orniii for ORNIII devices. Needed by version, update and check.\n"
    "  --file PATH\n"
    "             The update file: *.kyc for esc, *.upd for zoke and orniii. Needed by update\n"
    "             and check.\n"
    "  --wait SECONDS\n"
    "             How long to wait for the device to answer before giving up (default 10);\n"
    "             the device is tried once also with 0.\n"
    "  --port NAME\n"
    "             Use this serial port instead of looking for the family's USB adapter, for\n"
    "             example /dev/ttyUSB0 or COM3. Where the port's USB location is known, an\n"
    "             ORNIII device is followed to the port it comes back on after its restart.\n"
    "             update takes it several times to update those devices at once; two names\n"
    "             of one device (a link, the same path) are refused.\n"
    "  --all      update every device of the family present at the start, all at once. Each\n"
    "             line of a device is led by its port; a table of the results ends the output.\n"
    "             Exit status 0 only when every device was updated.\n"
    "  --json     Write JSON Lines (events status, attached, version, progress, message, end,\n"
    "             and summary for several devices) on stdout instead of the text; check\n"
    "             writes one check event, list one device event per device (port,\n"
    "             families, friendly_name, location).\n"
    "  --log FILE Append one JSON line per update run to FILE: time, port, USB location,\n"
    "             family, file, SHA-256, versions before and after, result, duration.\n"
    "  --quiet    Print no status lines and no progress; messages still go to stderr.\n"
    "  -h, --help Print this help.\n"
    "  --version  Print the program's version.\n"
    "\n"
    "Output: status lines, the firmware version and the progress go to stdout; every message\n"
    "of the run goes to stderr as one line, word for word.\n"
    "\n"
    "Ctrl+C during an update stops it after the frame in flight and closes the port; a second\n"
    "Ctrl+C ends the program at once.\n"
    "\n"
    "Exit status: 0 success, 1 the run ended with a message, 2 usage error, 3 the update\n"
    "succeeded but its --log record could not be written, 130 interrupted.\n"
    "\n"
    "Examples:\n"
    "  kelvoran-update-cli list\n"
    "  kelvoran-update-cli list --json\n"
    "  kelvoran-update-cli version --family zoke\n"
    "  kelvoran-update-cli update --family esc --file firmware.kyc\n"
    "  kelvoran-update-cli check --family esc --file firmware.kyc\n"
    "  kelvoran-update-cli update --family orniii --file repair.upd --wait 30 --quiet\n"
    "  kelvoran-update-cli update --family esc --file firmware.kyc --port /dev/ttyUSB0\n"
    "  kelvoran-update-cli update --family esc --file firmware.kyc --all --log bench.jsonl";

}  // namespace clitext
