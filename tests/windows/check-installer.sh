#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, in a Wine prefix of its own (the installs change the
# machine's registry, which the other cases' prefix must not see): a 64-bit installer; a silent
# install puts the five files and the uninstaller under Program Files, the Start menu entry for
# every user and the entry of Apps & features, and leaves the texts English; /JAPANESE sets the
# language value in the 64-bit registry, a later install without a switch keeps it, /ENGLISH
# removes it, and the installed command line shows its texts in the chosen language (the Japanese
# ones from the UTF-16LE JapHugm.ini beside it), the installed window its Japanese title (under
# Xvfb); the uninstaller takes away every file, the entries, the value and the keys it made.
# What Wine's setup.exe returns is not looked at: the files and the registry are.
#
# Usage: check-installer.sh SOURCE_DIR VERSION WINDOW_EXE CLI_EXE STRIP ICON
# shellcheck source=dist-support.sh source-path=SCRIPTDIR
source "$(dirname "$0")/dist-support.sh"

readonly kProduct="Kelvoran Update Tool"
readonly kSettingsKey="HKLM\\Software\\Kelvoran\\$kProduct"
readonly kVendorKey="HKLM\\Software\\Kelvoran"
readonly kOtherViewKey="HKLM\\Software\\Wow6432Node\\Kelvoran"
readonly kUninstallKey="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$kProduct"
# The uninstaller runs from a copy of itself and returns at once; this bounds the wait for it.
readonly kUninstallSeconds=60
# How long the X server and the window may take to come up.
readonly kDisplaySeconds=30
readonly kWindowSeconds=60
readonly kEnglishStatusLine="Connect your USB adapter to PC, and select update device.Red signal changes to Green."

make_dist "$work/dist"
setup=$work/dist/$kDistName-setup.exe
x86_64-w64-mingw32-objdump -p "$setup" | grep 'PE32+' >/dev/null || fail "the installer is not 64-bit"

# An X server of its own for the window, on a display number it picks itself. It comes first:
# Wine's desktop process, which the first program starts, stays without a display otherwise.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for ((tenths = 0; tenths < kDisplaySeconds * 10; tenths++)); do
        grep -q '^[0-9][0-9]*$' "$work/display" && break
        sleep 0.1
    done
    DISPLAY=:$(cat "$work/display")
    [ "$DISPLAY" != : ] || fail "Xvfb did not start"
    export DISPLAY
}
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's server keeps its socket in a folder it makes in TMPDIR: the case's own goes with it.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
xvfb=""
trap '"$wineserver" -k >/dev/null 2>&1; "$wineserver" -w >/dev/null 2>&1
    [ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null
    rm -rf "$work"' EXIT
start_display
# The server first: wineboot would leave one running that -p then refuses.
mkdir "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1
"$wine" wineboot --init >/dev/null 2>&1

program_dir="$WINEPREFIX/drive_c/Program Files/$kProduct"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$kProduct.lnk"
temp_dir="$WINEPREFIX/drive_c/users/$(id -un)/Temp"

install() {
    "$wine" "$setup" /S "$@" >/dev/null 2>&1 || true
}
has_key() {
    "$wine" reg query "$1" >/dev/null 2>&1
}
# The data of a string value, empty when it is missing.
value_of() {
    { "$wine" reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
        awk -v name="$2" '$1 == name && $2 == "REG_SZ" {sub(/^ *[^ ]+ +REG_SZ +/, ""); print}'
}
# The installed command line, with no device present, prints the first status line and gives up.
expect_first_status_line() {
    local language=$1 expected=$2 status=0
    KELVORAN_DEVICE_LIST="C:\\no-devices" "$wine" "$program_dir/kelvoran-update-cli.exe" version \
        --family esc --wait 0 >"$work/cli.out" 2>"$work/cli.err" || status=$?
    [ "$status" -eq 1 ] || fail "kelvoran-update-cli ended with $status: $(cat "$work/cli.err")"
    tr -d "\r" <"$work/cli.out" | grep -xF "$expected" >/dev/null ||
        fail "kelvoran-update-cli ($language) printed: $(cat "$work/cli.out")"
    echo "installed kelvoran-update-cli ($language): '$expected'"
}
# A Japanese text of the shipped file; plain ASCII would prove nothing.
japanese_text() {
    sed -n -e "s/^$1=//p" "$source_dir/res/JapHugm.ini"
}
# The installed window, started as the Start menu entry starts it, shows the title.
expect_window_title() {
    local expected=$1 window="" title=""
    KELVORAN_DEVICE_LIST="C:\\no-devices" "$wine" "$program_dir/kelvoran-update-tool.exe" \
        >"$work/window.out" 2>&1 &
    local program=$!
    for ((tenths = 0; tenths < kWindowSeconds * 10; tenths++)); do
        window=$(xdotool search --name " V$version\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && title=$(xdotool getwindowname "$window") && break
        sleep 0.1
    done
    # Every program of the prefix ends with its server, so that none holds a file the next steps
    # replace or remove; a new server takes over.
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w >/dev/null 2>&1 || true
    wait "$program" 2>/dev/null || true
    "$wineserver" -p >/dev/null 2>&1
    [ "$title" = "$expected" ] ||
        fail "the installed window's title is '$title', not '$expected': $(cat "$work/window.out")"
    echo "installed window: '$title'"
}
expect_language() {
    local when=$1 expected=$2 found
    found=$(value_of "$kSettingsKey" Language)
    [ "$found" = "$expected" ] || fail "$when: Language is '$found', not '$expected'"
    ! has_key "$kOtherViewKey" || fail "$when: the 32-bit registry view has $kOtherViewKey"
}

install
for name in "${kDistFiles[@]}"; do
    cmp -s "$program_dir/$name" "$work/dist/$kDistName/$name" || fail "$name is not installed"
done
[ -f "$program_dir/uninstall.exe" ] || fail "no uninstall.exe"
[ -f "$shortcut" ] || fail "no Start menu entry"
strings -a "$shortcut" | grep -xF "C:\\Program Files\\$kProduct\\kelvoran-update-tool.exe" >/dev/null ||
    fail "the Start menu entry does not start the window"
[ "$(value_of "$kUninstallKey" DisplayName)" = "$kProduct" ] || fail "no entry in Apps & features"
[ "$(value_of "$kUninstallKey" DisplayVersion)" = "$version" ] || fail "the entry's version"
[ "$(value_of "$kUninstallKey" UninstallString)" = "\"C:\\Program Files\\$kProduct\\uninstall.exe\"" ] ||
    fail "the entry's uninstaller: $(value_of "$kUninstallKey" UninstallString)"
! has_key "$kSettingsKey" || fail "an English install made $kSettingsKey"
echo "installed: ${kDistFiles[*]} uninstall.exe, the Start menu entry, the Apps & features entry"

install /JAPANESE
expect_language "/JAPANESE" Japanese
expect_first_status_line Japanese "$(japanese_text USBESCNOCONN)"
expect_window_title "$(japanese_text DLG_CAPTION) V$version"
install
expect_language "installed again without a switch" Japanese
install /ENGLISH
expect_language "/ENGLISH" ""
expect_first_status_line English "$kEnglishStatusLine"
! has_key "$kVendorKey" || fail "/ENGLISH left $kVendorKey"
install /JAPANESE
expect_language "/JAPANESE again" Japanese
echo "language: /JAPANESE sets it, no switch keeps it, /ENGLISH removes it"

"$wine" "$program_dir/uninstall.exe" /S >/dev/null 2>&1 || true
for ((tenths = 0; tenths < kUninstallSeconds * 10; tenths++)); do
    [ -e "$program_dir" ] || break
    sleep 0.1
done
[ ! -e "$program_dir" ] ||
    fail "the program's folder is still there: $(ls "$program_dir"); in Temp: $(ls -R "$temp_dir")"
[ ! -e "$shortcut" ] || fail "the Start menu entry is still there"
! has_key "$kVendorKey" || fail "$kVendorKey is still there"
! has_key "$kUninstallKey" || fail "the Apps & features entry is still there"
echo "uninstalled: the files, the Start menu entry, the language value and the keys are gone"
