# SPDX-License-Identifier: GPL-3.0-or-later
# The core's cases that run in the process alone on the standard library, without Qt or the
# simulator, from the folders whose other cases need them: built here into executables of their
# own, and for Windows by tests/windows.
set(KELVORAN_UPDATE_PURE_CASES
    update/KycFileTest.cpp update/ZokFileTest.cpp update/FrameSourceTest.cpp
    update/RunProgressTest.cpp update/RunEndTest.cpp update/SampleFilesTest.cpp
    update/UpdateFileCheckTest.cpp)
set(KELVORAN_LINK_PURE_CASES link/FirmwareVersionFormatTest.cpp link/LinkRulesTest.cpp)
set(KELVORAN_ORNIII_PURE_CASES orniii/OrniiiFileTest.cpp orniii/OrniiiFileSwapTest.cpp)
set(KELVORAN_SCHEDULES_PURE_CASES schedules/RunPromisesTest.cpp schedules/RunPromises.cpp)
set(KELVORAN_SERIAL_PURE_CASES
    serial/AttachRulesTest.cpp serial/DeviceListTest.cpp serial/DeviceListFileKindTest.cpp
    serial/PortNameTest.cpp)
# The command line's own cases, on the standard library alone; the programs run from outside and
# the simulated devices in the process take the Qt of the harness and of the simulator.
set(KELVORAN_CLI_UNIT_CASES
    cli/ArgumentBytesTest.cpp cli/ArgumentBytesLineTest.cpp cli/CliArgumentsTest.cpp
    cli/TextColumnsTest.cpp cli/RunEventsTest.cpp cli/RunLogTest.cpp cli/DeviceFitTest.cpp
    cli/GivenPortLinkTest.cpp cli/PortDeviceTest.cpp cli/ConsoleHostTest.cpp cli/ConsoleOutputTest.cpp cli/ChildProcessTest.cpp
    cli/CliSpawnedRunTest.cpp cli/StopRequestTest.cpp)
