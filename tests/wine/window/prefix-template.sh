#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Wine prefix every window case starts from, made once per run of the suite: a fresh prefix
# whose fonts show Japanese and Chinese text (IPAGothic linked behind the dialog fonts, as a
# Japanese Windows links its own), copied by each case (rig.sh).
#   prefix-template.sh FOLDER
set -euo pipefail
template=$1
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$template
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Without a display: the prefix needs none, and no window may open while it is made.
unset DISPLAY
# Debian's Wine keeps its server's socket folder in TMPDIR and leaves it there.
export TMPDIR
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/prefix.XXXXXX")
trap 'rm -rf "$TMPDIR"' EXIT

# A template of an earlier run is kept while Wine and this script are the same; a half-made one
# is made again.
stamp="$(stat -c %Y "$(readlink -f "$wine")") $(md5sum <"$0" | cut -d' ' -f1)"
if [ -f "$template/.template-made" ] && [ "$(cat "$template/.template-made")" = "$stamp" ]; then
    echo "the prefix template is there ($stamp)"
    exit 0
fi
rm -rf "$template"
mkdir -p "$template"
"$wine" wineboot --init >/dev/null 2>&1
# Wine links the user's Desktop, Documents and the like to $HOME, here the folder of this case,
# which goes when the suite ends: folders of the prefix's own instead, which every copy keeps.
find "$template/drive_c/users" -mindepth 2 -maxdepth 2 -type l -exec sh -c \
    'for link in "$@"; do rm "$link" && mkdir "$link"; done' sh {} +

# Wine's own faces (fonts-wine: Tahoma for dialogs and captions, Marlett for the caption
# buttons and menu marks), which this Wine does not find where Debian puts them.
ln -s /usr/share/wine/fonts/*.ttf "$template/drive_c/windows/Fonts/"

# The faces the windows use: the dialog's, the message boxes' and the common dialogs', and the
# captions' bold.
link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Tahoma Bold" \
    "Segoe UI" "Liberation Sans" "DejaVu Sans"; do
    "$wine" reg add "$link" /v "$face" /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1
done
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
# The dialog's face is not in Wine; Liberation Sans stands in, as Arial-like as the face is.
"$wine" reg add "$substitutes" /v "Microsoft Sans Serif" /t REG_SZ /d "Liberation Sans" /f \
    >/dev/null 2>&1
for face in "MS UI Gothic" "MS Gothic" "MS PGothic" "Meiryo UI" "SimSun" "Microsoft YaHei"; do
    "$wine" reg add "$substitutes" /v "$face" /t REG_SZ /d IPAGothic /f >/dev/null 2>&1
done
# The server writes the registry out as it ends, a few seconds after its last program.
"$wineserver" -w
echo "$stamp" >"$template/.template-made"
echo "made the prefix template in $template"
