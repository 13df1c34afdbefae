# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the checks of the Windows zip and installer: sourced, with the arguments that CTest
# gives both, SOURCE_DIR VERSION WINDOW_EXE CLI_EXE STRIP ICON.
set -euo pipefail

source_dir=$1
version=$2
dist_arguments=("$3" "$4" "$5" "$6")
readonly kDistName=kelvoran-update-tool-$version-win64
# What both hold, in the zip's order.
readonly kDistFiles=(kelvoran-update-tool.exe kelvoran-update-cli.exe JapHugm.ini LICENSE.txt
    README.txt)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Makes the zip and the installer into OUT_DIR, as make windows-dist does.
make_dist() {
    bash "$source_dir/scripts/windows-dist.sh" "$source_dir" "$1" "$version" "${dist_arguments[@]}" ||
        fail "windows-dist.sh failed"
}
