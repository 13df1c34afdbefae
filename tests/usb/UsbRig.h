// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "CDeviceSimulator.h"
#include "CUsbGadgetLine.h"

// The USB side of the guest: gadgets plugged into dummy_hcd, seen through the kernel's own
// serial drivers and udev.

// How long the host side may take to show a plugged device with its udev properties.
inline constexpr int kEnumerationDeadlineMs = 10000;

// A serial number no other device of the guest has, so that udev's links never mix them up.
int NextUsbSerial();

// The host's tty of the device with serial number KSIM<nSerial> ("/dev/ttyACM0"), once udev has
// given it its properties; empty when it does not come within the deadline.
QString WaitForHostNode(int nSerial, int nDeadlineMs = kEnumerationDeadlineMs);
// Whether the host's tty of that device is gone within the deadline.
bool WaitForHostNodeGone(int nSerial, int nDeadlineMs = kEnumerationDeadlineMs);

// A simulated device of the family on its own gadget, with its serial number.
std::unique_ptr<CDeviceSimulator> MakeUsbSimulator(ESimFamily eFamily, int nSerial);

// A USB serial device of another identity: an ACM function nobody serves.
std::unique_ptr<CUsbGadgetLine> PlugDecoy(uint16_t nVendorId, uint16_t nProductId, int nSerial);

// The properties udev keeps for the node (`udevadm info -q property`).
std::map<QString, QString> UdevProperties(const QString& strNode);

// The CPU time this process has spent, in milliseconds.
double ProcessCpuMs();

// Whether the frames are positions 0, 1, 2... each acknowledged on its first try.
bool EachFrameAcknowledgedAtFirstTry(const std::vector<SFrameRecord>& frames);

// The sample update file of the family in res/samples.
QString SampleFileOf(ESimFamily eFamily);
// The CLI's name of the family.
QString FamilyArgument(ESimFamily eFamily);
