// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Every fixed text the program shows besides the seventeen UiText texts. Kept word for word,
// Chinese and full-width characters included: users and support notes search for them.
namespace msg {

// Update runs: conditions found before the device exchange (error icon).
inline constexpr std::string_view kUsbConnectionError = "USB Connection Error!";
inline constexpr std::string_view kDeviceConnectionError = "DEVICE Connection Error!";
inline constexpr std::string_view kFailToOpenFile = "Fail to open the file!";
inline constexpr std::string_view kFileIsEmpty = "The file is empty!";
inline constexpr std::string_view kPurgeFailed = "串口缓存清空失败!";
inline constexpr std::string_view kReadFileFailed = "读取文件失败!";

// ESC and Zo-Ke device exchange (OK only).
inline constexpr std::string_view kTx39Timeover = "Update Error: TX=0x39, TX Timeover!";
inline constexpr std::string_view kRx39Timeover = "Update Error: RX=0x39, TX Timeover!";
inline constexpr std::string_view kTx31Timeover = "Update Error: TX=0x31, TX Timeover!";
inline constexpr std::string_view kRx31Timeover = "Update Error: RX=0x31, TX Timeover!";
inline constexpr std::string_view kDataTransferError = "Update Error: Data transfer error!";
inline constexpr std::string_view kRepeatOverFourTimes =
    "Update Error: repeat Data transfer over four time!";
inline constexpr std::string_view kTransferBytesNumberError =
    "Update Error: transfer bytes number error!";
inline constexpr std::string_view kUpdateFileFormatError =
    "Update Error: Update file format error!";

// ORNIII engine.
inline constexpr std::string_view kFailedToReadFile = "Failed to read file!";
inline constexpr std::string_view kInvalidUpgradeFile = "Invalid upgrade file!";
inline constexpr std::string_view kOrniiiFileIsEmpty = "File is empty!";
inline constexpr std::string_view kRestartIntoRepairModeFail = "Restart and into repair mode fail!";
inline constexpr std::string_view kEraseFlashTimeout = "接收擦除Flash完成返回信息超时!";
inline constexpr std::string_view kNoReturnMessage = "No return message received!";
inline constexpr std::string_view kDataFrameError = "Data frame error！~";

// File dialog filters, in the MFC form the hosts translate.
inline constexpr std::string_view kKycFilter = "Config Files (*.kyc)|*.kyc|All Files (*.*)|*.*||";
inline constexpr std::string_view kUpdFilter = "Config Files (*.upd)|*.upd|All Files (*.*)|*.*||";

// Window resources.
inline constexpr std::string_view kAboutMenuItem = "关于 Kelvoran Update Tool(&A)...";
inline constexpr std::string_view kAboutTitle = "关于 Kelvoran Update Tool";
inline constexpr std::string_view kAboutVersion = "Kelvoran Update Tool，版本 1.0";
inline constexpr std::string_view kAboutOk = "确定";
inline constexpr std::string_view kCaptionVersionSuffix = " V1.0.9";

}  // namespace msg
