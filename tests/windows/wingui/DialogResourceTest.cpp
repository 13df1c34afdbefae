// SPDX-License-Identifier: GPL-3.0-or-later
// The resource script's templates, read back from this test program's own resources, against the
// window's table of dialog templates that the Qt window is built from: both windows show the same
// controls with the same ids, places, sizes and texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <string>
#include <string_view>
#include <tuple>

#include "DialogResource.h"
#include "common/ControlIds.h"
#include "gui/DialogTemplates.h"
#include "platform/win32/WideText.h"
#include "ui/MessageTexts.h"
#include "wingui/LogoBitmap.h"

namespace {

// Reads dialogs, a string, icons, bitmaps, the version and the manifest out of the running program
// and compares them with the tables and constants of its code. For a dialog, LoadDialog parses the
// resource and ExpectControlsOf goes through its items and the table's controls side by side, so
// both must list them in the same order. StyleOfKind turns a control kind into a window class and
// style bits, and ClassName brings the resource's class into the same form for the comparison.
constexpr std::wstring_view kButtonClass = L"button";
constexpr std::wstring_view kEditClass = L"edit";
constexpr std::wstring_view kStaticClass = L"static";
constexpr uint32_t kButtonTypeMask = BS_TYPEMASK;

// The class and the style bits that make a control of the kind.
struct SKindStyle {
    std::wstring_view className;
    // The type is a number within these bits, not a set of flags, so the masked bits must equal
    // nType; BS_PUSHBUTTON, being 0, could not be tested as a flag.
    uint32_t nTypeMask;
    uint32_t nType;
    // Bits outside the mask that must all be set; 0 asks for none.
    uint32_t nMoreStyle;
};

SKindStyle StyleOfKind(EControlKind kind) {
    switch (kind) {
        case EControlKind::RadioButton:
            return {kButtonClass, kButtonTypeMask, BS_AUTORADIOBUTTON, 0};
        case EControlKind::DefaultPushButton:
            return {kButtonClass, kButtonTypeMask, BS_DEFPUSHBUTTON, 0};
        case EControlKind::PushButton:
            return {kButtonClass, kButtonTypeMask, BS_PUSHBUTTON, 0};
        case EControlKind::StaticTextLeft:
            return {kStaticClass, SS_TYPEMASK, SS_LEFT, 0};
        case EControlKind::StaticTextCentred:
            return {kStaticClass, SS_TYPEMASK, SS_CENTER, 0};
        case EControlKind::GroupBox:
            return {kButtonClass, kButtonTypeMask, BS_GROUPBOX, 0};
        case EControlKind::ReadOnlyEditCentred:
            // Centring and read-only are separate bits, so both stand in the mask and in the type.
            // The border is a window style and is checked apart from them.
            return {kEditClass, ES_CENTER | ES_READONLY, ES_CENTER | ES_READONLY, WS_BORDER};
        case EControlKind::Picture:
            return {kStaticClass, SS_TYPEMASK, SS_BITMAP, 0};
        case EControlKind::Icon:
            return {kStaticClass, SS_TYPEMASK, SS_ICON, 0};
        case EControlKind::OwnerDrawnStatic:
            return {kStaticClass, SS_TYPEMASK, SS_OWNERDRAW, 0};
    }
    // Reached only by a value that has no case above; the empty class name then matches none of
    // the three classes.
    return {};
}

// A template names a system class by its number or by its name, in any case.
std::wstring ClassName(const SNameOrNumber& windowClass) {
    // A class given by name has no number, so the 0 leads to the default case and on to the name,
    // where "Button" becomes "button".
    switch (windowClass.nNumber.value_or(0)) {
        case 0x0080:
            return std::wstring(kButtonClass);
        case 0x0081:
            return std::wstring(kEditClass);
        case 0x0082:
            return std::wstring(kStaticClass);
        default:
            break;
    }
    std::wstring name = windowClass.strName;
    for (wchar_t& ch : name) {
        ch = static_cast<wchar_t>(std::towlower(ch));
    }
    return name;
}

SDialogResource LoadDialog(int nId) {
    // Resource type 5 is RT_DIALOG.
    const std::optional<SDialogResource> dialog = ParseDialogResource(ProgramResource(nId, 5));
    EXPECT_TRUE(dialog.has_value()) << "dialog " << nId;
    // After a failed parse the caller gets an empty dialog, so its own comparisons fail instead of
    // reading an absent value.
    return dialog.value_or(SDialogResource{});
}

void ExpectControlsOf(const SDialogResource& dialog, const SDialogTemplate& expected) {
    // Keeps the loop from indexing past the items. A failure leaves only this function, and the
    // calling test goes on.
    ASSERT_EQ(dialog.items.size(), expected.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const SControlTemplate& control = expected.controls[i];
        const SDialogItem& item = dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(control.nId));
        // A control without an address of its own has the id -1 in the resource, whatever value
        // the table uses for it.
        EXPECT_EQ(item.nId, control.nId == kUnaddressedControlId ? -1 : control.nId);
        EXPECT_EQ(item.nX, control.nX);
        EXPECT_EQ(item.nY, control.nY);
        EXPECT_EQ(item.nCx, control.nCx);
        EXPECT_EQ(item.nCy, control.nCy);
        const SKindStyle style = StyleOfKind(control.kind);
        EXPECT_EQ(ClassName(item.windowClass), style.className);
        EXPECT_EQ(item.nStyle & style.nTypeMask, style.nType);
        EXPECT_EQ(item.nStyle & style.nMoreStyle, style.nMoreStyle);
        EXPECT_EQ((item.nStyle & WS_TABSTOP) != 0, control.bTabStop);
        EXPECT_NE(item.nStyle & WS_VISIBLE, 0u);
        // For a picture or an icon the title field holds the number of the resource to show, for
        // other kinds the text.
        if (control.kind == EControlKind::Picture) {
            EXPECT_EQ(item.title.nNumber, std::optional<uint16_t>(IDB_LOGO));
        } else if (control.kind == EControlKind::Icon) {
            EXPECT_EQ(item.title.nNumber, std::optional<uint16_t>(IDR_MAINFRAME));
        } else {
            EXPECT_EQ(item.title.strName, ToWide(control.strText));
        }
    }
}

TEST(WinguiResources, MainDialogIsTheTemplate) {
    const SDialogResource dialog = LoadDialog(IDD_KELVORAN_UPDATE_TOOL_DIALOG);
    const SDialogTemplate& expected = MainDialogTemplate();
    EXPECT_EQ(dialog.nCx, expected.nCx);
    EXPECT_EQ(dialog.nCy, expected.nCy);
    EXPECT_EQ(dialog.strFont, ToWide(expected.strFontFamily));
    EXPECT_EQ(dialog.nFontPoints, expected.nFontPoints);
    EXPECT_EQ(dialog.strTitle, L"");
    const uint32_t nFrame =
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    // Masked, so further style bits in the resource do no harm; the next check rules out the two
    // that would make the window resizable.
    EXPECT_EQ(dialog.nStyle & nFrame, nFrame);
    EXPECT_EQ(dialog.nStyle & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    EXPECT_NE(dialog.nExStyle & WS_EX_APPWINDOW, 0u);
    ExpectControlsOf(dialog, expected);
}

// The three family buttons are one group, which the Update button ends.
TEST(WinguiResources, FamilyButtonsFormOneGroup) {
    const SDialogResource dialog = LoadDialog(IDD_KELVORAN_UPDATE_TOOL_DIALOG);
    ASSERT_GE(dialog.items.size(), 4u);
    // WS_GROUP opens a group that runs until the next control with that style, so it must be on
    // items 0 and 3 and on neither of the two between.
    EXPECT_NE(dialog.items[0].nStyle & WS_GROUP, 0u);
    EXPECT_EQ(dialog.items[1].nStyle & WS_GROUP, 0u);
    EXPECT_EQ(dialog.items[2].nStyle & WS_GROUP, 0u);
    EXPECT_NE(dialog.items[3].nStyle & WS_GROUP, 0u);
}

TEST(WinguiResources, AboutBoxIsTheTemplate) {
    const SDialogResource dialog = LoadDialog(IDD_ABOUTBOX);
    const SDialogTemplate& expected = AboutDialogTemplate();
    EXPECT_EQ(dialog.nCx, expected.nCx);
    EXPECT_EQ(dialog.nCy, expected.nCy);
    EXPECT_EQ(dialog.strFont, ToWide(expected.strFontFamily));
    EXPECT_EQ(dialog.nFontPoints, expected.nFontPoints);
    EXPECT_EQ(dialog.strTitle, ToWide(msg::kAboutTitle));
    const uint32_t nFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(dialog.nStyle & nFrame, nFrame);
    EXPECT_EQ(dialog.nStyle & WS_MINIMIZEBOX, 0u);
    ExpectControlsOf(dialog, expected);
    // Needed again before items[1] is used, because a failed count inside ExpectControlsOf does
    // not end this test.
    ASSERT_EQ(dialog.items.size(), 3u);
    // With this style an ampersand in the text is shown as it stands instead of underlining the
    // next letter.
    EXPECT_NE(dialog.items[1].nStyle & SS_NOPREFIX, 0u);
}

TEST(WinguiResources, AboutItemTextIsString101) {
    const wchar_t* pText = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource's own text and returns
    // its length. That text need not end in a NUL, so the string below is built from the length.
    const int nUnits =
        LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, reinterpret_cast<wchar_t*>(&pText), 0);
    ASSERT_GT(nUnits, 0);
    EXPECT_EQ(std::wstring(pText, static_cast<size_t>(nUnits)), ToWide(msg::kAboutMenuItem));
}

// Windows picks the size it needs from the icon group: one for each picture size in res.
TEST(WinguiResources, IconHoldsEverySize) {
    const std::span<const uint8_t> group =
        ProgramResource(IDR_MAINFRAME, reinterpret_cast<uintptr_t>(RT_GROUP_ICON));
    ASSERT_GE(group.size(), 6u);
    // The group starts with three 16-bit fields, the last of them the number of pictures, low byte
    // first: 06 00 gives 6.
    const uint16_t nImages = static_cast<uint16_t>(group[4] | (group[5] << 8));
    EXPECT_EQ(nImages, 6u);
    for (const int nSize : {16, 32, 48, 256}) {
        // LoadImageW scales a picture when it has none of the size asked for, so the exact number
        // of pictures rests on the count above.
        const HANDLE hIcon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                        IMAGE_ICON, nSize, nSize, 0);
        EXPECT_NE(hIcon, nullptr) << nSize;
        DestroyIcon(static_cast<HICON>(hIcon));
    }
}

// The logo at its own size and at twice that, each keeping its transparency.
TEST(WinguiResources, LogoBitmapsAreTheLogosSizes) {
    // The int{} gives both tuples the same type, which the list needs. The large logo doubles both
    // sides: 138 by 58 becomes 276 by 116.
    for (const auto& [nId, nCx, nCy] :
         {std::tuple{int{IDB_LOGO}, 138, 58}, std::tuple{kLargeLogoBitmapId, 276, 116}}) {
        // A size of 0 by 0 keeps the bitmap's own size, and LR_CREATEDIBSECTION keeps its own
        // colour depth instead of fitting it to the display.
        const HANDLE hLogo = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(hLogo, nullptr) << nId;
        BITMAP bitmap = {};
        GetObjectW(hLogo, sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, nCx) << nId;
        EXPECT_EQ(bitmap.bmHeight, nCy) << nId;
        // Transparency needs the fourth byte of each pixel, hence 32 bits.
        EXPECT_EQ(bitmap.bmBitsPixel, 32) << nId;
        DeleteObject(hLogo);
    }
}

TEST(WinguiResources, VersionIsTheProjects) {
    const std::span<const uint8_t> version =
        ProgramResource(VS_VERSION_INFO, reinterpret_cast<uintptr_t>(RT_VERSION));
    const uint32_t nSignature = VS_FFI_SIGNATURE;
    const std::string_view bytes(reinterpret_cast<const char*>(version.data()), version.size());
    // The fixed part lies behind a header and a key text, so it is found by its signature,
    // searched for as the four bytes in the order memory holds them.
    const size_t nAt = bytes.find(std::string_view(reinterpret_cast<const char*>(&nSignature), 4));
    ASSERT_NE(nAt, std::string_view::npos);
    // Makes sure the whole structure lies within the resource before it is copied.
    ASSERT_LE(nAt + sizeof(VS_FIXEDFILEINFO), bytes.size());
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, version.data() + nAt, sizeof(info));
    // Each half packs two 16-bit parts: version 1.2.3 gives 0x00010002 here and 0x00030000 below,
    // so the fourth part has to be 0.
    EXPECT_EQ(info.dwFileVersionMS, (KELVORAN_VERSION_MAJOR << 16) | KELVORAN_VERSION_MINOR);
    EXPECT_EQ(info.dwFileVersionLS, static_cast<DWORD>(KELVORAN_VERSION_PATCH << 16));
    EXPECT_EQ(info.dwFileType, static_cast<DWORD>(VFT_APP));
    // The version's texts are UTF-16, so the same bytes are searched a second time as wide
    // characters, this time for the version as text.
    const std::wstring_view wide(reinterpret_cast<const wchar_t*>(version.data()),
                                 version.size() / 2);
    EXPECT_NE(wide.find(ToWide(KELVORAN_VERSION)), std::wstring_view::npos);
}

TEST(WinguiResources, ManifestAsksForControlsDpiAndTheUsersRights) {
    // Resource type 24 is RT_MANIFEST.
    const std::span<const uint8_t> manifest = ProgramResource(1, 24);
    const std::string_view text(reinterpret_cast<const char*>(manifest.data()), manifest.size());
    // The parts are searched for letter by letter, so even another spacing or order of attributes
    // in the manifest fails the test. The level asInvoker starts the program with the rights of
    // whoever runs it.
    for (const std::string_view part :
         {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          ">PerMonitorV2</dpiAwareness>", ">true</dpiAware>", "level=\"asInvoker\""}) {
        EXPECT_NE(text.find(part), std::string_view::npos) << part;
    }
}

}  // namespace
