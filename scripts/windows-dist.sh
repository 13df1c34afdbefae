#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows user downloads: kelvoran-update-tool-<version>-win64.zip and the installer
# kelvoran-update-tool-<version>-win64-setup.exe, both holding the two programs (stripped), the
# Japanese texts, the licence and the readme. The texts become UTF-16LE with a byte order mark,
# the one encoding the system's profile reader takes in every locale; the text files get CRLF
# line ends. Every time inside both is SOURCE_DATE_EPOCH (the last commit's, or the changelog's
# outside a git checkout), so the same programs give the same files.
#
# Usage: windows-dist.sh SOURCE_DIR OUT_DIR VERSION WINDOW_EXE CLI_EXE STRIP ICON
set -euo pipefail

source_dir=$1
out_dir=$(realpath -m "$2")
version=$3
window_exe=$4
cli_exe=$5
strip=$6
icon=$(realpath "$7")

readonly kName=kelvoran-update-tool-$version-win64

source_date() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    elif git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$source_dir" log -1 --format=%ct
    else
        dpkg-parsechangelog -S Timestamp -l "$source_dir/res/linux/changelog"
    fi
}

# CRLF line ends, whatever the file had.
to_crlf() {
    sed -e 's/\r*$/\r/' "$1"
}

# UTF-8 (with or without a byte order mark) to UTF-16LE with one, CRLF line ends.
to_utf16le() {
    { printf '\xef\xbb\xbf'; to_crlf "$1" | sed -e '1s/^\xef\xbb\xbf//'; } | iconv -f UTF-8 -t UTF-16LE
}

epoch=$(source_date)
[[ $epoch =~ ^[0-9]+$ ]] || { echo "windows-dist: no source date" >&2; exit 1; }
# strip writes a time into each program's header: this one.
export SOURCE_DATE_EPOCH=$epoch

files=$out_dir/$kName
rm -rf "$files"
mkdir -p "$files"
"$strip" --strip-all -o "$files/kelvoran-update-tool.exe" "$window_exe"
"$strip" --strip-all -o "$files/kelvoran-update-cli.exe" "$cli_exe"
to_utf16le "$source_dir/res/JapHugm.ini" >"$files/JapHugm.ini"
to_crlf "$source_dir/LICENSE" >"$files/LICENSE.txt"
to_crlf "$source_dir/res/windows/README.txt" >"$files/README.txt"
chmod 0644 "$files"/*
touch -d "@$epoch" "$files"/*

# The zip keeps only the DOS times, which are local: read as UTC, they are the epoch everywhere.
zip_file=$out_dir/$kName.zip
rm -f "$zip_file"
(cd "$files" && LC_ALL=C TZ=UTC zip -X -D -q -9 "$zip_file" \
    kelvoran-update-tool.exe kelvoran-update-cli.exe JapHugm.ini LICENSE.txt README.txt)

makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$files" -DICON="$icon" \
    -DOUTFILE="$out_dir/$kName-setup.exe" "$source_dir/res/windows/kelvoran-update-tool.nsi"
