#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same package byte for byte wherever and whenever they are built.
# Copies the sources (the files git knows, committed or not) to another folder with new file
# times, as a fresh checkout has them, builds the packaged programs there in a build folder that
# lies where the first one lies relative to its sources, packs both trees with the same
# SOURCE_DATE_EPOCH and compares the two packages; on a difference it shows what differs.
#
# Usage: check-reproducible.sh SOURCE_DIR BUILD_DIR CPACK JOBS CMAKE_ARGUMENT...
# Environment (set by CTest): KELVORAN_PACKAGED_TARGETS, the targets the package is made of;
# KELVORAN_HARDENED, ON when the build is one a package is made from.
set -euo pipefail

readonly kSkipStatus=77

source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
cpack=$3
jobs=$4
shift 4
cmake_arguments=("$@")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit "$kSkipStatus"
}

[ "${KELVORAN_HARDENED:-OFF}" = ON ] ||
    skip "this build is not one a package is made from (Debug, sanitizer or fuzzing)"
command -v git >/dev/null || skip "git is missing (Debian package git)"
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || skip "the sources are no git checkout"
read -r -a targets <<<"${KELVORAN_PACKAGED_TARGETS:-}"
[ ${#targets[@]} -gt 0 ] || fail "no packaged targets given"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The other tree: as many folders deep as the build folder climbs out of its sources, so that the
# build folder's place relative to the sources is the same in both trees.
relative_build=$(realpath --relative-to="$source_dir" "$build_dir")
other_source=$work/another/place
climbs=$(grep -o '\.\./' <<<"$relative_build/" | wc -l || true)
for _ in $(seq "$climbs"); do other_source=$other_source/deeper; done
other_build=$(realpath -m "$other_source/$relative_build")
mkdir -p "$other_source"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    (cd "$source_dir" && tar --null --no-recursion -T - -cf -) | tar -C "$other_source" -xmf -
echo "sources copied to $other_source, built in $other_build"

if ! cmake -S "$other_source" -B "$other_build" -G Ninja -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    "${cmake_arguments[@]}" >"$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    fail "the copy does not configure"
fi
if ! cmake --build "$other_build" -j "$jobs" --target "${targets[@]}" >"$work/build.log" 2>&1; then
    tail -n 50 "$work/build.log" >&2
    fail "the copy does not build"
fi

SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
pack() {
    local tree=$1 out=$2
    "$cpack" --config "$tree/CPackConfig.cmake" -G DEB -B "$out" >"$out.log" 2>&1 ||
        fail "cpack could not pack $tree: $(cat "$out.log")"
    debs=("$out"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $out"
}
pack "$build_dir" "$work/first"
first=${debs[0]}
pack "$other_build" "$work/second"
second=${debs[0]}

if ! cmp "$first" "$second"; then
    dpkg -x "$first" "$work/first-root"
    dpkg -x "$second" "$work/second-root"
    diff -r "$work/first-root" "$work/second-root" >&2 || true
    fail "the package built in $other_build differs from the one built in $build_dir"
fi
echo "$(basename "$first"): the same bytes from $build_dir and from $other_build"
