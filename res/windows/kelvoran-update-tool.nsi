; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: both programs for every user of the machine under Program Files, a
; Start menu entry for the window, an uninstaller listed in Apps & features, and the choice of
; the Japanese texts, which the programs read from the machine's registry.
;
;   makensis -DVERSION=1.0.9 -DFILES=<folder of the files to install> -DICON=<the program's .ico>
;            -DOUTFILE=<setup.exe>
;
; Silent:  setup.exe /S [/JAPANESE | /ENGLISH] [/D=<folder>]
; Without either switch the setting found on the machine is kept (English on a new one).
Unicode true
; A 64-bit installer: its own view of the registry and of Program Files is the 64-bit one,
; where the 64-bit programs look.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Kelvoran Update Tool"
!define PUBLISHER "Kelvoran"
!define WINDOW_EXE "kelvoran-update-tool.exe"
!define CLI_EXE "kelvoran-update-cli.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define SETTINGS_KEY "Software\Kelvoran\${PRODUCT}"
!define VENDOR_KEY "Software\Kelvoran"
!define LANGUAGE_VALUE "Language"
!define JAPANESE "Japanese"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey ProductName "${PRODUCT}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey FileDescription "${PRODUCT} Setup"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey LegalCopyright "GNU General Public License, version 3 or later"

; 1 when the Japanese texts are chosen, 0 for English
Var Japanese
Var EnglishButton
Var JapaneseButton

!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
Page custom ShowTextsPage LeaveTextsPage
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The installer's own texts, all in one place.
LangString TextsTitle ${LANG_ENGLISH} "Language"
LangString TextsSubtitle ${LANG_ENGLISH} "Choose the language of the window's texts."
LangString TextsExplain ${LANG_ENGLISH} "The window and the command line show their texts in the language chosen here, for every user of this computer. Running Setup again changes it."
LangString TextsEnglish ${LANG_ENGLISH} "English"
LangString TextsJapanese ${LANG_ENGLISH} "Japanese (日本語)"

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ReadRegStr $0 HKLM "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
    ${If} $0 == "${JAPANESE}"
        StrCpy $Japanese 1
    ${Else}
        StrCpy $Japanese 0
    ${EndIf}
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/JAPANESE" $2
    ${IfNot} ${Errors}
        StrCpy $Japanese 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/ENGLISH" $2
    ${IfNot} ${Errors}
        StrCpy $Japanese 0
    ${EndIf}
FunctionEnd

Function ShowTextsPage
    !insertmacro MUI_HEADER_TEXT "$(TextsTitle)" "$(TextsSubtitle)"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 30u "$(TextsExplain)"
    Pop $0
    ${NSD_CreateFirstRadioButton} 10u 36u 90% 12u "$(TextsEnglish)"
    Pop $EnglishButton
    ${NSD_CreateRadioButton} 10u 52u 90% 12u "$(TextsJapanese)"
    Pop $JapaneseButton
    ${If} $Japanese == 1
        ${NSD_Check} $JapaneseButton
        ${NSD_SetFocus} $JapaneseButton
    ${Else}
        ${NSD_Check} $EnglishButton
        ${NSD_SetFocus} $EnglishButton
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function LeaveTextsPage
    ${NSD_GetState} $JapaneseButton $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $Japanese 1
    ${Else}
        StrCpy $Japanese 0
    ${EndIf}
FunctionEnd

; English is the programs' own choice when the value is absent, so choosing it removes the value.
Function WriteLanguageSetting
    ${If} $Japanese == 1
        WriteRegStr HKLM "${SETTINGS_KEY}" "${LANGUAGE_VALUE}" "${JAPANESE}"
    ${Else}
        DeleteRegValue HKLM "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
        DeleteRegKey /ifempty HKLM "${SETTINGS_KEY}"
        DeleteRegKey /ifempty HKLM "${VENDOR_KEY}"
    ${EndIf}
FunctionEnd

Function WriteUninstallEntry
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${WINDOW_EXE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "${FILES}/${WINDOW_EXE}"
    File "${FILES}/${CLI_EXE}"
    File "${FILES}/JapHugm.ini"
    File "${FILES}/LICENSE.txt"
    File "${FILES}/README.txt"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${WINDOW_EXE}"
    Call WriteLanguageSetting
    Call WriteUninstallEntry
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Only the files it installed go, by name: the folder itself only when nothing else is left in it.
Section "Uninstall"
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\${WINDOW_EXE}"
    Delete "$INSTDIR\${CLI_EXE}"
    Delete "$INSTDIR\JapHugm.ini"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegValue HKLM "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
    DeleteRegKey /ifempty HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "${VENDOR_KEY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
