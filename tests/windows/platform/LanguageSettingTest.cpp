// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/LanguageSetting.h"
#include "platform/win32/WideText.h"

namespace {

constexpr const wchar_t* kSettingsKey = L"Software\\Kelvoran\\Kelvoran Update Tool";

// HKEY_LOCAL_MACHINE stands, for this process alone, on a key of the case's own below the
// user's: the cases of other processes sharing the Wine prefix never see what these set.
class WinLanguageSetting : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = L"Software\\Kelvoran-test-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, m_root.c_str(), 0, nullptr,
                                  REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_hRoot, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_hRoot), ERROR_SUCCESS);
    }
    void TearDown() override {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(m_hRoot);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
    }

    void SetValue(DWORD nType, const void* pData, DWORD nBytes) {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExW(m_hRoot, kSettingsKey, 0, nullptr, REG_OPTION_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(
            RegSetValueExW(hKey, L"Language", 0, nType, static_cast<const BYTE*>(pData), nBytes),
            ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
    void SetText(const std::wstring& text) {
        SetValue(REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
    }

    std::wstring m_root;
    HKEY m_hRoot = nullptr;
};

TEST_F(WinLanguageSetting, NoKeyOrNoValueIsNone) {
    EXPECT_EQ(ReadLanguageSetting(), std::nullopt);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExW(m_hRoot, kSettingsKey, 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
    EXPECT_EQ(ReadLanguageSetting(), std::nullopt);
}

TEST_F(WinLanguageSetting, IsTheStoredTextInUtf8) {
    SetText(L"Japanese");
    EXPECT_EQ(ReadLanguageSetting(), "Japanese");
    SetText(L"\u65E5\u672C\u8A9E");
    EXPECT_EQ(ReadLanguageSetting(), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    SetText(L"japanese ");
    EXPECT_EQ(ReadLanguageSetting(), "japanese ");
}

// 260 bytes hold 129 units and the terminator; a longer value does not fit.
TEST_F(WinLanguageSetting, A129CharacterValueIsReadWholeAndALongerOneNotAtAll) {
    SetText(std::wstring(129, L'J'));
    EXPECT_EQ(ReadLanguageSetting(), std::string(129, 'J'));
    SetText(std::wstring(130, L'J'));
    EXPECT_EQ(ReadLanguageSetting(), std::nullopt);
}

// The type plays no part: the data is taken as text up to its first zero unit.
TEST_F(WinLanguageSetting, TheValuesTypePlaysNoPart) {
    const wchar_t achSeveral[] = L"Japanese\0English\0";
    SetValue(REG_MULTI_SZ, achSeveral, sizeof achSeveral);
    EXPECT_EQ(ReadLanguageSetting(), "Japanese");
    const DWORD nNumber = 1;
    SetValue(REG_DWORD, &nNumber, sizeof nNumber);
    EXPECT_EQ(ReadLanguageSetting(), "\x01");
    SetValue(REG_BINARY, L"Japanese", 16);
    EXPECT_EQ(ReadLanguageSetting(), "Japanese");
}

}  // namespace
