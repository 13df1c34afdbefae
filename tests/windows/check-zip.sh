#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip for Windows: exactly its five files, all with one time, the last commit's, which the
# programs' headers carry too; the Japanese texts in UTF-16LE with a byte order mark and, read
# back, the tree's file; the text files with CRLF line ends; the programs 64-bit, stripped and
# needing no DLL of the compiler's runtime. Made a second time from copies of the programs with
# other file times, in another folder and time zone, the zip and the installer are the same byte
# for byte.
#
# Usage: check-zip.sh SOURCE_DIR VERSION WINDOW_EXE CLI_EXE STRIP ICON
# shellcheck source=dist-support.sh source-path=SCRIPTDIR
source "$(dirname "$0")/dist-support.sh"

# The time the script finds itself, as make windows-dist does.
unset SOURCE_DATE_EPOCH

make_dist "$work/first"
zip_file=$work/first/$kDistName.zip
[ -f "$zip_file" ] || fail "no $kDistName.zip"

listed=$(unzip -Z1 "$zip_file")
expected=$(printf '%s\n' "${kDistFiles[@]}")
[ "$listed" = "$expected" ] || fail "the zip holds: $listed"
zip_times=$(unzip -Z -T "$zip_file" | awk '$1 ~ /^-/ {print $7}' | sort -u)
[ "$(wc -l <<<"$zip_times")" -eq 1 ] || fail "the zip's files have several times: $zip_times"
# zipinfo's yyyymmdd.hhmmss in UTC, to the second
zip_seconds=$(date -u -d "${zip_times:0:8} ${zip_times:9:2}:${zip_times:11:2}:${zip_times:13:2}" +%s)

files=$work/unpacked
unzip -q "$zip_file" -d "$files"

# Every line ends in CRLF, and without the CRs the file is SOURCE.
expect_crlf_text() {
    local name=$1 text=$2 source=$3
    [ "$(grep -c $'\r$' "$text")" -eq "$(wc -l <"$text")" ] || fail "$name has lines without CRLF"
    tr -d '\r' <"$text" | cmp -s - "$source" || fail "$name differs from $source"
}

[ "$(head -c 2 "$files/JapHugm.ini" | od -An -tx1 | tr -d ' ')" = fffe ] ||
    fail "JapHugm.ini does not start with the UTF-16LE byte order mark"
iconv -f UTF-16LE -t UTF-8 "$files/JapHugm.ini" | tail -c +4 >"$work/JapHugm.utf8" ||
    fail "JapHugm.ini is not UTF-16LE"
expect_crlf_text JapHugm.ini "$work/JapHugm.utf8" "$source_dir/res/JapHugm.ini"
expect_crlf_text LICENSE.txt "$files/LICENSE.txt" "$source_dir/LICENSE"
expect_crlf_text README.txt "$files/README.txt" "$source_dir/res/windows/README.txt"

for program in kelvoran-update-tool.exe kelvoran-update-cli.exe; do
    x86_64-w64-mingw32-objdump -f "$files/$program" | grep 'file format pei-x86-64' >/dev/null ||
        fail "$program is not a 64-bit Windows program"
    ! x86_64-w64-mingw32-objdump -h "$files/$program" | grep '\.debug' >/dev/null ||
        fail "$program is not stripped"
    runtime=$(x86_64-w64-mingw32-objdump -p "$files/$program" | awk '/DLL Name: lib/ {print $3}')
    [ -z "$runtime" ] || fail "$program needs $runtime"
    # The zip rounds a time up to an even second.
    stamp=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$files/$program" |
        sed -n -e 's/^Time\/Date[[:space:]]*//p')
    stamp_seconds=$(date -u -d "$stamp" +%s)
    ((zip_seconds - stamp_seconds == 0 || zip_seconds - stamp_seconds == 1)) ||
        fail "$program is stamped $stamp, its zip entry $zip_times"
done
echo "zip: ${kDistFiles[*]}"

mkdir "$work/programs"
cp "${dist_arguments[0]}" "$work/programs/window.exe"
cp "${dist_arguments[1]}" "$work/programs/cli.exe"
touch -d @0 "$work/programs"/*
dist_arguments=("$work/programs/window.exe" "$work/programs/cli.exe" "${dist_arguments[@]:2}")
TZ=Asia/Tokyo make_dist "$work/second/elsewhere"
for made in "$kDistName.zip" "$kDistName-setup.exe"; do
    cmp "$work/first/$made" "$work/second/elsewhere/$made" || fail "$made differs when made again"
done
echo "made again: the same zip and installer"
