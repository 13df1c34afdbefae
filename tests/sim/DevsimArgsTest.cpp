// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "DevsimArgs.h"

namespace {

// Hands argument lists to ParseDevsimArgs and checks what it leaves behind, without starting a
// device. The return value tells whether the line is usable, the config receives device options,
// fault plan and trace file, and the error string receives the reason for a refusal. Asking for
// help or the version is the exception to the rule that a family must be named. The help and
// version texts are checked here too, because they have to stay in step with the options.
TEST(DevsimArgsTest, ReadsTheDeviceOptions) {
    SDevsimConfig config;
    QString strError;
    ASSERT_TRUE(ParseDevsimArgs(
        {"--family", "orniii", "--list", "/tmp/l.txt", "--firmware-version", "FF.00.1A.123",
         "--wire-time", "--reenumerate-delay", "700", "--repair-mode", "--erase-ms", "2500",
         "--serial", "9", "--restart-in-place"},
        config, strError))
        << qPrintable(strError);
    EXPECT_EQ(config.options.eFamily, ESimFamily::Orniii);
    EXPECT_EQ(config.options.strListFile, "/tmp/l.txt");
    // The first and third parts are read as hex (FF is 255, 1A is 26) but the last as decimal: 123
    // stays 123, where hex would give 291.
    EXPECT_EQ(config.options.abyVersion[0], 0xFF);
    EXPECT_EQ(config.options.abyVersion[2], 0x1A);
    EXPECT_EQ(config.options.abyVersion[3], 123);
    EXPECT_TRUE(config.options.bWireTime);
    EXPECT_EQ(config.options.nReenumerateDelayMs, 700);
    EXPECT_TRUE(config.options.bStartInRepairMode);
    EXPECT_TRUE(config.options.bRestartInPlace);
    EXPECT_EQ(config.options.nEraseMs, 2500);
    EXPECT_EQ(config.options.nSerial, 9);
    EXPECT_FALSE(config.bHelp);
}

TEST(DevsimArgsTest, TraceNamesTheFileWrittenOnExit) {
    SDevsimConfig config;
    QString strError;
    // An empty name stands for no trace, which is why an empty value is refused below just like a
    // missing one.
    EXPECT_TRUE(config.strTraceFile.isEmpty());
    ASSERT_TRUE(ParseDevsimArgs({"--family", "esc", "--trace", "/tmp/esc.trace"}, config, strError))
        << qPrintable(strError);
    EXPECT_EQ(config.strTraceFile, "/tmp/esc.trace");
    EXPECT_FALSE(ParseDevsimArgs({"--family", "esc", "--trace"}, config, strError));
    EXPECT_FALSE(ParseDevsimArgs({"--family", "esc", "--trace", ""}, config, strError));
}

// A gadget's line has no baud rate, so the USB device keeps the wire's pace itself.
TEST(DevsimArgsTest, UsbMakesAGadgetPacedAsTheWire) {
    SDevsimConfig config;
    QString strError;
    ASSERT_TRUE(ParseDevsimArgs({"--family", "esc", "--usb"}, config, strError));
    EXPECT_TRUE(config.options.bUsb);
    // The line does not contain --wire-time: --usb alone turns it on.
    EXPECT_TRUE(config.options.bWireTime);
    // A second config, so that what the first parse set cannot show up in this one.
    SDevsimConfig plain;
    ASSERT_TRUE(ParseDevsimArgs({"--family", "esc"}, plain, strError));
    EXPECT_FALSE(plain.options.bUsb);
    EXPECT_TRUE(DevsimHelpText().contains("--usb"));
}

TEST(DevsimArgsTest, TurnsFaultOptionsIntoThePlan) {
    SDevsimConfig config;
    QString strError;
    ASSERT_TRUE(
        ParseDevsimArgs({"--family", "esc", "--ping-answer", "0x02", "--nak-frame", "3:2",
                         "--unplug-at-frame", "5", "--ack-delay", "40", "--silent", "--no-echo"},
                        config, strError));
    EXPECT_TRUE(config.plan.bSilent);
    EXPECT_TRUE(config.plan.bNoEcho);
    // Six options follow the family but only four become faults: --silent and --no-echo are flags
    // of the plan. The faults keep the order of the command line, which the indexes below rely on.
    ASSERT_EQ(config.plan.aFaults.size(), 4u);
    EXPECT_EQ(config.plan.aFaults[0].eKind, EFaultKind::OtherByte);
    EXPECT_EQ(config.plan.aFaults[0].byValue, 0x02);
    // 3:2 means frame 3, two times. The last argument counts tries from 0, so try 1 is still hit
    // and try 2 goes through.
    EXPECT_TRUE(config.plan.aFaults[1].Matches(ESimStep::Frame, 3, 1));
    EXPECT_FALSE(config.plan.aFaults[1].Matches(ESimStep::Frame, 3, 2));
    // Without a count, the first try of frame 5 is already hit.
    EXPECT_TRUE(config.plan.aFaults[2].Matches(ESimStep::Frame, 5, 0));
    EXPECT_EQ(config.plan.aFaults[3].nDelayMs, 40);
    // --ack-delay names no frame, so it matches the first try of frame 0 as well as a later try of
    // frame 17.
    EXPECT_TRUE(config.plan.aFaults[3].Matches(ESimStep::Frame, 0, 0));
    EXPECT_TRUE(config.plan.aFaults[3].Matches(ESimStep::Frame, 17, 3));
}

TEST(DevsimArgsTest, RefusesBadUsage) {
    // Each line is wrong in one way. The empty one lacks a family, 01.02.0A has three parts
    // instead of four, 256 is one more than a byte holds, 1FF is 511 and also too large, and 1:2:3
    // has a part too many.
    const QStringList kBad[] = {
        {},
        {"--family", "usb"},
        {"--family"},
        {"--family", "esc", "--bogus"},
        {"--family", "esc", "--firmware-version", "01.02.0A"},
        {"--family", "esc", "--firmware-version", "01.02.0A.256"},
        // The old name of the firmware version option now asks for the program's version,
        // which takes no value: a script still using it fails instead of serving another device.
        {"--family", "esc", "--version", "01.02.0A.05"},
        {"--family", "esc", "--ping-answer", "1FF"},
        {"--family", "esc", "--nak-frame", "1:2:3"},
        {"--family", "esc", "--erase-ms", "-5"},
    };
    for (const QStringList& args : kBad) {
        // Fresh for each line, so that a message from an earlier refusal cannot pass for this
        // one's.
        SDevsimConfig config;
        QString strError;
        EXPECT_FALSE(ParseDevsimArgs(args, config, strError)) << qPrintable(args.join(' '));
        EXPECT_FALSE(strError.isEmpty());
    }
}

TEST(DevsimArgsTest, HelpNeedsNoFamilyAndNamesEveryOption) {
    SDevsimConfig config;
    QString strError;
    ASSERT_TRUE(ParseDevsimArgs({"--help"}, config, strError));
    EXPECT_TRUE(config.bHelp);
    const QString strHelp = DevsimHelpText();
    // The names are written out by hand, so an option is checked here only once it has been added
    // to this list.
    for (const char* pOption : {"--family",
                                "--list",
                                "--firmware-version",
                                "--version",
                                "--updated-version",
                                "--wire-time",
                                "--serial",
                                "--reenumerate-delay",
                                "--repair-mode",
                                "--never-return",
                                "--erase-ms",
                                "--silent",
                                "--no-echo",
                                "--ping-answer",
                                "--short-version",
                                "--ignore-version",
                                "--start-answer",
                                "--erase-answer",
                                "--nak-frame",
                                "--unplug-at-frame",
                                "--ack-delay",
                                "--restart-in-place",
                                "Example"}) {
        EXPECT_TRUE(strHelp.contains(pOption)) << pOption;
    }
}

TEST(DevsimArgsTest, VersionNeedsNoFamily) {
    SDevsimConfig config;
    QString strError;
    ASSERT_TRUE(ParseDevsimArgs({"--version"}, config, strError)) << qPrintable(strError);
    EXPECT_TRUE(config.bVersion);
    // Asking for the program's version leaves the version of the simulated device at its default.
    EXPECT_EQ(config.options.abyVersion, kDefaultSimVersion);
    // The line must end right after the third number, so a suffix such as 1.2.3-rc1 would not
    // match.
    EXPECT_TRUE(QRegularExpression("^kelvoran-devsim \\d+\\.\\d+\\.\\d+\n")
                    .match(DevsimVersionText())
                    .hasMatch())
        << qPrintable(DevsimVersionText());
}

}  // namespace
