// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Every fixed text the program shows besides the seventeen UiText texts. Kept word for word,
// Chinese and full-width characters included: users and support notes search for them.
namespace msg {

// Update runs: conditions found before the device exchange (error icon).
inline constexpr QStringView kUsbConnectionError = u"USB Connection Error!";
inline constexpr QStringView kDeviceConnectionError = u"DEVICE Connection Error!";
inline constexpr QStringView kFailToOpenFile = u"Fail to open the file!";
inline constexpr QStringView kFileIsEmpty = u"The file is empty!";
inline constexpr QStringView kPurgeFailed = u"串口缓存清空失败!";
inline constexpr QStringView kReadFileFailed = u"读取文件失败!";

// ESC and Zo-Ke device exchange (OK only).
inline constexpr QStringView kTx39Timeover = u"Update Error: TX=0x39, TX Timeover!";
inline constexpr QStringView kRx39Timeover = u"Update Error: RX=0x39, TX Timeover!";
inline constexpr QStringView kTx31Timeover = u"Update Error: TX=0x31, TX Timeover!";
inline constexpr QStringView kRx31Timeover = u"Update Error: RX=0x31, TX Timeover!";
inline constexpr QStringView kDataTransferError = u"Update Error: Data transfer error!";
inline constexpr QStringView kRepeatOverFourTimes =
    u"Update Error: repeat Data transfer over four time!";
inline constexpr QStringView kTransferBytesNumberError =
    u"Update Error: transfer bytes number error!";
inline constexpr QStringView kUpdateFileFormatError = u"Update Error: Update file format error!";

// ORNIII engine.
inline constexpr QStringView kFailedToReadFile = u"Failed to read file!";
inline constexpr QStringView kInvalidUpgradeFile = u"Invalid upgrade file!";
inline constexpr QStringView kOrniiiFileIsEmpty = u"File is empty!";
inline constexpr QStringView kRestartIntoRepairModeFail = u"Restart and into repair mode fail!";
inline constexpr QStringView kEraseFlashTimeout = u"接收擦除Flash完成返回信息超时!";
inline constexpr QStringView kNoReturnMessage = u"No return message received!";
inline constexpr QStringView kDataFrameError = u"Data frame error！~";

// File dialog filters, in the MFC form the hosts translate.
inline constexpr QStringView kKycFilter = u"Config Files (*.kyc)|*.kyc|All Files (*.*)|*.*||";
inline constexpr QStringView kUpdFilter = u"Config Files (*.upd)|*.upd|All Files (*.*)|*.*||";

// Window resources.
inline constexpr QStringView kAboutMenuItem = u"关于 Kelvoran Update Tool(&A)...";
inline constexpr QStringView kAboutTitle = u"关于 Kelvoran Update Tool";
inline constexpr QStringView kAboutVersion = u"Kelvoran Update Tool，版本 1.0";
inline constexpr QStringView kAboutOk = u"确定";
inline constexpr QStringView kCaptionVersionSuffix = u" V1.0.9";

}  // namespace msg
