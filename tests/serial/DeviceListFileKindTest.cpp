// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTempFolder.h"
#include "Fifo.h"
#include "FileBytes.h"
#include "HugeFile.h"
#include "serial/CDeviceListFileSource.h"

namespace {

const std::string kAdapterPath = std::string("\\\\?\\usb#vid_10c4&pid_ea60#sim0#{a5dcbf10}");

void WriteFile(const std::string& strPath, const std::string& text) {
    ASSERT_TRUE(WriteFileBytes(strPath, text));
}

// A list named by the environment may be anything; all but a regular file of a list's size
// mean that no device is present, at once.
TEST(DeviceList, AnythingButASmallRegularFileMeansNoDevice) {
    CTempFolder dir;
    const std::string strFifo = MakeFifo(dir.FilePath("fifo"));
    ASSERT_FALSE(strFifo.empty());
    const std::string strHuge = dir.FilePath("huge");
    WriteFile(strHuge, (kAdapterPath + "\tBridge (COM:/dev/pts/1)\n"));
    ASSERT_TRUE(GrowWithHole(strHuge, kHugeFileBytes));
    for (const std::string& strPath : {strFifo, std::string("/dev/zero"), strHuge, dir.Path()}) {
        std::vector<SSerInfo> list{{"kept", "Kept (COM1)"}};
        EXPECT_TRUE(ReturnsWithoutAWriter(strFifo, [&] {
            list = CDeviceListFileSource(strPath).ListDevices();
        })) << strPath;
        EXPECT_TRUE(list.empty()) << strPath;
    }
}

}  // namespace
