#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folders every CTest case runs in, and the check that the suite left nothing behind.
#
#   case-folders.sh make LIST_FILE CASES_DIR   before the first case: each folder named in
#                                              LIST_FILE made afresh, and what the suite's
#                                              programs could leave outside them noted
#   case-folders.sh check CASES_DIR            after the last case: fails when anything of the
#                                              suite appeared in $HOME or /tmp since, or a case
#                                              left something in its TMPDIR; else removes them
set -euo pipefail
export LC_ALL=C

# Names that only the suite's programs and Qt on their behalf make outside a case's folders:
# QTemporaryDir and QTemporaryFile name theirs after the program, Qt's runtime folder falls back
# to /tmp/runtime-$USER, xvfb-run keeps its authority file in a folder of its own. Other programs
# on the machine write to /tmp and $HOME at the same time, so other names are not compared.
traces() {
    local tmp_dir
    for tmp_dir in /tmp ${TMPDIR:+"$TMPDIR"}; do
        [ -d "$tmp_dir" ] || continue
        find "$tmp_dir" -mindepth 1 -maxdepth 1 \( -name 'tests_*' -o -name 'kelvoran*' \
            -o -name 'qt_temp.*' -o -name 'runtime-*' -o -name 'xvfb-run.*' \) -printf '%p\n'
    done
    local home_dir
    for home_dir in "$HOME" "$HOME/.config" "$HOME/.cache" "$HOME/.local/share" \
        "$HOME/.local/state"; do
        [ -d "$home_dir" ] || continue
        # QtProject.conf is there from earlier runs of other Qt programs: its time tells a write.
        find "$home_dir" -mindepth 1 -maxdepth 1 \( -name 'QtProject*' -o -iname 'kelvoran*' \
            -o -name 'tests_*' \) -printf '%p %T@\n'
    done
}

make_folders() {
    local list_file=$1 cases_dir=$2
    rm -rf "$cases_dir"
    mkdir -p "$cases_dir"
    local sub
    for sub in home/.config home/.cache home/.local/share home/.local/state tmp; do
        grep . "$list_file" | sed "s|\$|/$sub|" | xargs -r -d '\n' mkdir -p
    done
    # Qt takes a runtime folder only when no one else may enter it.
    grep . "$list_file" | sed 's|$|/runtime|' | xargs -r -d '\n' mkdir -m 0700
    traces | sort >"$cases_dir/.traces-before"
}

check_folders() {
    local cases_dir=$1
    [ -f "$cases_dir/.traces-before" ] || { echo "the cases' folders were not made" >&2; return 1; }
    local failed=0
    # Another checkout's suite may hold a folder of these names while its case runs: only what is
    # still there half a minute later counts.
    local new waited=0
    new=$(traces | sort | comm -13 "$cases_dir/.traces-before" -)
    while [ -n "$new" ] && [ "$waited" -lt 30 ]; do
        sleep 1
        waited=$((waited + 1))
        new=$(traces | sort | comm -12 - <(printf '%s\n' "$new"))
    done
    if [ -n "$new" ]; then
        echo "these appeared in \$HOME or /tmp during the suite (with the time where it was" \
            "compared; another suite running at the same time may have made them):" >&2
        printf '%s\n' "$new" >&2
        failed=1
    fi
    local left
    # Each case's own tmp folder, looked into by itself: a pattern over the whole path would also
    # match a build folder that lies under /tmp.
    left=$(find "$cases_dir" -mindepth 2 -maxdepth 2 -type d -name tmp \
        -exec find {} -mindepth 1 -maxdepth 1 -printf '%p\n' \;)
    if [ -n "$left" ]; then
        echo "cases left these in their TMPDIR:" >&2
        printf '%s\n' "$left" >&2
        failed=1
    fi
    # Kept when something was left, for a look; the next run's first case removes them. The note
    # of what was there before stays, so that a repeated check (ctest --repeat) compares again.
    [ "$failed" -eq 0 ] || return 1
    find "$cases_dir" -mindepth 1 -maxdepth 1 ! -name .traces-before -exec rm -rf {} +
    echo "no case left anything in \$HOME, /tmp or its TMPDIR"
}

case "${1:-}" in
    make) make_folders "$2" "$3" ;;
    check) check_folders "$2" ;;
    *)
        echo "usage: $0 make LIST_FILE CASES_DIR | check CASES_DIR" >&2
        exit 2
        ;;
esac
