#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a build folder, unpacks it into a temporary folder, checks that every file
# is where it belongs and runs the programs from there. The command line, set to Japanese, must
# print its first status line from JapHugm.ini. The window runs offscreen three times: set to
# English, set to Japanese, and set to Japanese with JapHugm.ini taken away; a Qt plugin loaded
# from outside (tests/package/title-probe) reports its title, which shows that the texts come
# from the file beside the resolved executable.
#
# Usage: check-package.sh BUILD_DIR CPACK
# Environment (set by CTest): KELVORAN_PACKAGED_PARTS, the parts this build has;
# KELVORAN_PROBE_PLUGIN_DIR, the Qt plugin folder of the title probe; KELVORAN_SOURCE_DIR;
# KELVORAN_HARDENED, ON when the build has the hardening flags; KELVORAN_CXX_COMPILER.
set -euo pipefail

readonly kSkipStatus=77
readonly kVersion=1.0.9
readonly kPackage=kelvoran-update-tool
readonly kAppId=io.kelvoran.UpdateTool
readonly kProgramDir=lib/kelvoran-update-tool
readonly kRulesFile=lib/udev/rules.d/70-kelvoran-update-tool.rules
readonly kWindowTimeoutSeconds=60
# vendor:product of the USB devices whose ports the rule opens to the user at the seat
readonly kIdentities=(10c4:ea60 10c8:ea61 0483:5740)

build_dir=$1
cpack=$2
cxx=${KELVORAN_CXX_COMPILER:-c++}
parts=" ${KELVORAN_PACKAGED_PARTS:-} "

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit "$kSkipStatus"
}
note() { echo "note: $*"; }
has_part() { [[ $parts == *" $1 "* ]]; }
needs_tool() {
    command -v "$1" >/dev/null || skip "$1 is missing (Debian package $2)"
}

needs_tool dpkg dpkg
needs_tool dpkg-deb dpkg
needs_tool dpkg-shlibdeps dpkg-dev
needs_tool dpkg-parsechangelog dpkg-dev
needs_tool file file
needs_tool readelf binutils
echo "parts in this build:${parts% }"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the tools below leave in TMPDIR (lintian its index file) goes away with the rest.
export TMPDIR="$work"

# --- the package itself ---------------------------------------------------------------------

if ! "$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
expected_name=${kPackage}_${kVersion}_$(dpkg --print-architecture).deb
[ "$(basename "$deb")" = "$expected_name" ] || fail "package file $(basename "$deb"), expected $expected_name"

# The same build packed again a second later gives the same bytes, every time in it the last
# commit's (or the changelog's outside a git checkout).
sleep 1
"$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/again" >"$work/cpack-again.log" 2>&1 ||
    fail "cpack could not build the package a second time: $(cat "$work/cpack-again.log")"
cmp "$deb" "$work/again/$(basename "$deb")" || fail "the package differs when packed again"
if source_date=$(git -C "$KELVORAN_SOURCE_DIR" log -1 --format=%ct 2>/dev/null); then
    times=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner --full-time --utc |
        awk '{ print $4 " " $5 }' | sort -u)
    [ "$times" = "$(date -u -d "@$source_date" '+%F %T')" ] ||
        fail "the package's file times are not the last commit's ($(date -u -d "@$source_date")): $times"
fi
echo "packed twice, the same bytes"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$kPackage" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$kVersion" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Whether the relation field FIELD names PACKAGE on its own, not only as an alternative.
needs_relation() {
    local relations
    relations=", $(field "$1"),"
    [[ $relations =~ ,\ *$2[\ ,] ]] || fail "$1 lacks $2: ${relations#, }"
}
needs_dependency() { needs_relation Depends "$1"; }
needs_dependency libc6
needs_dependency libqt6core6
if has_part window; then needs_dependency libqt6gui6; fi
if has_part window; then needs_dependency libqt6widgets6; fi
# The serial line is the program's own now: nothing pulls in Qt's serial port module.
if [[ ", $(field Depends)," =~ ,\ *libqt6serialport6[\ ,] ]]; then
    fail "Depends names libqt6serialport6: $(field Depends)"
fi
# Without it Qt's own dialogs stay English when the Japanese texts are chosen.
if has_part window; then needs_relation Recommends qt6-translations-l10n; fi
# Without it the window falls back to X11 (Xwayland) in a Wayland session.
if has_part window; then needs_relation Recommends qt6-wayland; fi
# The Japanese texts need a font with Japanese glyphs: the small one first, the large one (56 MB)
# only as its alternative.
if has_part texts; then
    [[ ", $(field Recommends)," =~ ,\ *fonts-ipafont-gothic\ *\|\ *fonts-noto-cjk\ *, ]] ||
        fail "Recommends lacks fonts-ipafont-gothic | fonts-noto-cjk: $(field Recommends)"
fi

outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb --control "$deb" "$work/control"
[ -x "$work/control/postinst" ] || fail "postinst missing or not executable"

dpkg -x "$deb" "$work/root"
usr=$work/root/usr

# Where the package was built is nobody's business, and it would differ from one build to the next.
# The sanitizers name each object's own source file whatever the prefix maps say; their build is
# never packaged.
folders=("$build_dir" "$KELVORAN_SOURCE_DIR")
[ "${KELVORAN_SANITIZED:-OFF}" = ON ] && folders=()
for folder in "${folders[@]}"; do
    leaks=$(grep -rlF "$(realpath "$folder")" "$work/root" || true)
    [ -z "$leaks" ] || fail "files name the folder $folder: ${leaks//"$work/root"/}"
done

needs_file() { [ -f "$usr/$1" ] || fail "missing /usr/$1"; }
needs_program() { [ -f "$usr/$1" ] && [ -x "$usr/$1" ] || fail "missing or not executable: /usr/$1"; }
# What this compiler makes of -fcf-protection: "marked" when a program it builds carries the x86
# control-flow mark (IBT and SHSTK), "unmarked" when the start files it links lack the mark so
# that no program can carry it, "unsupported" on processors without the feature.
cf_protection_support() {
    echo 'int main() { return 0; }' >"$work/probe.cpp"
    if ! "$cxx" -fcf-protection "$work/probe.cpp" -o "$work/probe-marked" 2>/dev/null; then
        echo unsupported
    elif readelf --notes "$work/probe-marked" | grep -q 'x86 feature: IBT, SHSTK'; then
        echo marked
    else
        echo unmarked
    fi
}
count_landing_pads() { objdump --disassemble --no-show-raw-insn "$1" | grep -c 'endbr64' || true; }
# The landing pads that the start files alone bring into a program.
landing_pads_without_cf_protection() {
    echo 'int main() { return 0; }' >"$work/probe.cpp"
    "$cxx" -fcf-protection=none "$work/probe.cpp" -o "$work/probe-plain" || fail "$cxx cannot build a program"
    count_landing_pads "$work/probe-plain"
}

# A program that reads JapHugm.ini: its executable in the program folder, a relative link in bin.
needs_link_to_program() {
    local link=$usr/bin/$1
    needs_program "$kProgramDir/$1"
    [ -L "$link" ] || fail "/usr/bin/$1 is not a link"
    [ "$(readlink "$link")" = "../$kProgramDir/$1" ] || fail "/usr/bin/$1 points to $(readlink "$link")"
}

# --- documents, licence and hardening -------------------------------------------------------

doc=share/doc/$kPackage
needs_file $doc/README.md
needs_file $doc/copyright
needs_file $doc/changelog.gz
zcat "$usr/$doc/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$kVersion" ] ||
    fail "the changelog's latest entry is $changelog_version, the package $kVersion"

# Hardening and Debian's checker judge what is shipped: a hardened build. Debug, sanitizer and
# fuzzing builds go without the flags, so only the rest of the package is checked there.
if [ "${KELVORAN_HARDENED:-OFF}" = ON ]; then
    # Each program carries the stack protector and binds every symbol at start, so that the whole
    # relocation table can be made read-only.
    programs=0
    elf_files=()
    while IFS= read -r -d '' path; do
        [[ $(file -b "$path") == ELF* ]] || continue
        name=${path#"$work/root"}
        symbols=$(readelf --dyn-syms -W "$path")
        grep -qw __stack_chk_fail <<<"$symbols" || fail "$name lacks the stack protector"
        dynamic=$(readelf --dynamic -W "$path")
        grep -qE '\(FLAGS(_1)?\).*\<(BIND_)?NOW\>' <<<"$dynamic" || fail "$name is not bound at start (-z now)"
        # Stripped as Debian strips: no compiler notes left (lintian's binary-has-unneeded-section).
        sections=$(readelf --section-headers -W "$path")
        if grep -qE '\] \.(comment|note) ' <<<"$sections"; then fail "$name keeps a .comment or .note section"; fi
        elf_files+=("$path")
        programs=$((programs + 1))
    done < <(find "$usr" -type f -print0)
    [ "$programs" -gt 0 ] || fail "no program in the package"
    echo "$programs programs hardened"

    # Debian's hardening-check reads the same programs: every feature it knows is there, or it
    # cannot tell (stack-clash probes appear only in functions with large frames); a "no" fails.
    # Control-flow protection shows as a mark that the linker sets only when every object it
    # links has it; where the system's own start files lack it (Debian 12), no program can carry
    # it, so there the landing pads in the program's own code are counted instead.
    if command -v hardening-check >/dev/null; then
        hardening_options=()
        cf_protection=$(cf_protection_support)
        if [ "$cf_protection" = unsupported ]; then
            hardening_options+=(--nocfprotection)
            note "$cxx has no -fcf-protection here: hardening-check ignores control-flow protection"
        elif [ "$cf_protection" = unmarked ]; then
            hardening_options+=(--nocfprotection)
            landing_pads=$(landing_pads_without_cf_protection)
            note "this system's start files lack the control-flow mark: hardening-check ignores it," \
                "each program must have more than the $landing_pads landing pads of a program built without"
            for path in "${elf_files[@]}"; do
                [ "$(count_landing_pads "$path")" -gt "$landing_pads" ] ||
                    fail "${path#"$work/root"} is built without -fcf-protection"
            done
        fi
        status=0
        hardening-check "${hardening_options[@]}" "${elf_files[@]}" >"$work/hardening.log" 2>&1 ||
            status=$?
        sed 's/^/hardening-check: /' "$work/hardening.log"
        [ "$status" -eq 0 ] || fail "hardening-check finds a feature missing"
    else
        note "hardening-check did not run: it is missing (Debian package devscripts)"
    fi

    # Debian's own checker: no error and no warning; its hardening tags, at any level, fail as well.
    if command -v lintian >/dev/null; then
        status=0
        lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
            status=$?
        sed 's/^/lintian: /' "$work/lintian.log"
        [ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
        if grep -q ': hardening-' "$work/lintian.log"; then fail "lintian finds programs not hardened"; fi
    else
        note "lintian did not run: it is missing (Debian package lintian)"
    fi
else
    note "no hardening or lintian check: this build is not hardened (Debug, sanitizer or fuzzing)"
fi

# --- the device rule ------------------------------------------------------------------------

needs_file "$kRulesFile"
[[ $(basename "$kRulesFile") < 73-seat-late.rules ]] || fail "the rule file sorts after 73-seat-late.rules"
for identity in "${kIdentities[@]}"; do
    vendor=${identity%:*}
    product=${identity#*:}
    grep -E '^[^#]*SUBSYSTEM=="tty"' "$usr/$kRulesFile" |
        grep -F "ATTRS{idVendor}==\"$vendor\"" | grep -F "ATTRS{idProduct}==\"$product\"" |
        grep -F 'TAG+="uaccess"' | grep -qF 'ENV{ID_MM_DEVICE_IGNORE}="1"' ||
        fail "no uaccess / ModemManager rule for $identity"
done

# --- the maintainer scripts ---------------------------------------------------------------

# The scripts run against a stand-in udevadm that logs its calls, answers as a running udev and
# lists one USB device of each identity (only for a query naming both vendor and product). They
# must touch the ports below those devices and no other port.
[ -x "$work/control/postrm" ] || fail "postrm missing or not executable"
mkdir -p "$work/udev-running" "$work/udev-stopped" "$work/no-udev"
cat >"$work/udev-running/udevadm" <<'EOF'
#!/bin/sh
echo "$*" >>"$UDEVADM_LOG"
case " $* " in
*" --dry-run "*)
    vendor= product=
    for argument; do
        case $argument in
        --attr-match=idVendor=*) vendor=${argument#*=idVendor=} ;;
        --attr-match=idProduct=*) product=${argument#*=idProduct=} ;;
        esac
    done
    if [ -n "$vendor" ] && [ -n "$product" ]; then echo "/sys/devices/usb-$vendor-$product"; fi
    ;;
esac
EOF
printf '#!/bin/sh\necho "$*" >>"$UDEVADM_LOG"\n[ "$*" != "control --ping" ]\n' >"$work/udev-stopped/udevadm"
chmod +x "$work/udev-running/udevadm" "$work/udev-stopped/udevadm"

# Runs maintainer script SCRIPT with argument ARGUMENT, udevadm from FOLDER, into LOG.
run_maintainer_script() {
    local script=$1 argument=$2 folder=$3 log=$4
    : >"$log"
    UDEVADM_LOG=$log PATH=$folder /bin/sh "$work/control/$script" "$argument" ||
        fail "$script $argument (udevadm from $(basename "$folder")) ended with $?"
}

run_maintainer_script postinst configure "$work/udev-running" "$work/postinst.log"
grep -qx 'control --reload-rules' "$work/postinst.log" || fail "postinst does not reload the rules"
for identity in "${kIdentities[@]}"; do
    [ "$(grep -c -- "--subsystem-match=tty --parent-match=/sys/devices/usb-${identity/:/-}\$" \
        "$work/postinst.log")" -eq 1 ] || fail "postinst does not trigger the ports of $identity once"
done
broad=$(grep '^trigger' "$work/postinst.log" | grep -v -e '--dry-run' -e '--parent-match=' || true)
[ -z "$broad" ] || fail "postinst triggers ports of other devices: $broad"

run_maintainer_script postrm remove "$work/udev-running" "$work/postrm.log"
grep -qx 'control --reload-rules' "$work/postrm.log" || fail "postrm remove does not reload the rules"
for script in postinst postrm; do
    argument=configure
    [ $script = postinst ] || argument=remove
    run_maintainer_script $script $argument "$work/udev-stopped" "$work/$script-stopped.log"
    [ "$(cat "$work/$script-stopped.log")" = "control --ping" ] ||
        fail "$script asks udev more than whether it runs: $(cat "$work/$script-stopped.log")"
    run_maintainer_script $script $argument "$work/no-udev" "$work/$script-no-udev.log"
done
echo "maintainer scripts: the ports of ${kIdentities[*]} triggered, the rules reloaded on removal"

# --- manual pages and the command-line programs ---------------------------------------------

# A page renders without a warning of groff or man, as lintian's groff-message reads them, and
# holds no raw control character: groff drops those without a word, so the text comes out wrong.
check_manual_page() {
    local page=share/man/man1/$1.1.gz warnings
    needs_file "$page"
    if LC_ALL=C zgrep -nP '[\x00-\x08\x0b-\x1f\x7f]' "$usr/$page" >"$work/control-characters"; then
        fail "$page holds a raw control character: $(cat -A "$work/control-characters")"
    fi
    if command -v groff >/dev/null; then
        warnings=$(zcat "$usr/$page" | groff -man -Tutf8 -ww -z 2>&1)
        [ -z "$warnings" ] || fail "$page: $warnings"
    else
        note "$page not rendered by groff: groff is missing (Debian package groff-base)"
    fi
    if command -v man >/dev/null; then
        warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$usr/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    else
        note "$page not rendered by man: man is missing (Debian package man-db)"
    fi
}

if has_part kelvoran-update-cli; then
    check_manual_page kelvoran-update-cli
    needs_link_to_program kelvoran-update-cli
    help=$("$usr/bin/kelvoran-update-cli" --help) || fail "kelvoran-update-cli --help failed"
    [[ $help == Usage:* ]] || fail "kelvoran-update-cli --help printed: $help"
fi
if has_part kelvoran-devsim; then
    needs_program bin/kelvoran-devsim
    check_manual_page kelvoran-devsim
    "$usr/bin/kelvoran-devsim" --help >/dev/null || fail "kelvoran-devsim --help failed"
fi

# --- desktop entry, metainfo and icons ------------------------------------------------------

if has_part window; then
    desktop=share/applications/$kAppId.desktop
    metainfo=share/metainfo/$kAppId.metainfo.xml
    needs_file "$desktop"
    needs_file "$metainfo"
    check_manual_page kelvoran-update-tool
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$usr/$desktop" || fail "$desktop does not validate"
    else
        note "$desktop not validated: desktop-file-validate is missing (Debian package desktop-file-utils)"
    fi
    project_license=$(sed -n 's|^ *<project_license>\(.*\)</project_license>$|\1|p' "$usr/$metainfo")
    source_license=$(sed -n '1s/^# SPDX-License-Identifier: //p' "$KELVORAN_SOURCE_DIR/CMakeLists.txt")
    [ -n "$source_license" ] && [ "$project_license" = "$source_license" ] ||
        fail "$metainfo names the licence '$project_license', the sources '$source_license'"
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$usr/$metainfo" >"$work/appstream.log" 2>&1 ||
            fail "$metainfo does not validate: $(cat "$work/appstream.log")"
    else
        note "$metainfo not validated: appstreamcli is missing (Debian package appstream)"
    fi
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$usr/$desktop")
    [ -x "$usr/bin/$exec_name" ] || fail "the desktop entry starts $exec_name, which is not in /usr/bin"
    icon_name=$(sed -n 's/^Icon=//p' "$usr/$desktop")
    if has_part icon; then
        needs_file "share/icons/hicolor/scalable/apps/$icon_name.svg"
    fi
fi
if has_part icon-sizes; then
    sizes=0
    for png in "$KELVORAN_SOURCE_DIR"/res/icons/hicolor/*/apps/*.png; do
        needs_file "share/icons/hicolor/${png#"$KELVORAN_SOURCE_DIR"/res/icons/hicolor/}"
        sizes=$((sizes + 1))
    done
    [ "$sizes" -gt 0 ] || fail "no PNG icon sizes in the source tree"
fi

# --- JapHugm.ini beside the programs: the command line and the window, offscreen -------------

# One value of a profile file as the program reads it: section and key without regard to case,
# blanks and one pair of quotes around the value removed, the first match.
profile_value() {
    local file=$1 section=$2 key=$3
    if [ "$(head -c 2 "$file" | od -An -tx1 | tr -d ' ')" = fffe ]; then
        iconv -f UTF-16 -t UTF-8 "$file"
    else
        sed '1s/^\xEF\xBB\xBF//' "$file"
    fi | tr -d '\r' | awk -v section="$section" -v key="$key" '
        function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
        /^[ \t]*;/ { next }
        /^[ \t]*\[/ { name = $0; sub(/^[ \t]*\[/, "", name); sub(/\].*$/, "", name)
                      inside = tolower(trim(name)) == tolower(section); next }
        inside && index($0, "=") {
            k = trim(substr($0, 1, index($0, "=") - 1))
            if (tolower(k) != tolower(key)) next
            v = trim(substr($0, index($0, "=") + 1))
            if (length(v) >= 2 && (v ~ /^".*"$/ || v ~ /^\x27.*\x27$/)) v = substr(v, 2, length(v) - 2)
            print v; exit
        }'
}

# Runs the window found through BIN_LINK with the language setting of XDG_DIR and leaves what the
# title probe printed in OUT.
run_window() {
    local bin_link=$1 xdg_dir=$2 out=$3
    env QT_QPA_PLATFORM=offscreen \
        QT_PLUGIN_PATH="$KELVORAN_PROBE_PLUGIN_DIR" \
        QT_QPA_GENERIC_PLUGINS=kelvorantitleprobe \
        XDG_CONFIG_DIRS="$xdg_dir" \
        XDG_RUNTIME_DIR="$work/run" \
        KELVORAN_DEVICE_LIST="$work/no-devices" \
        timeout "$kWindowTimeoutSeconds" "$bin_link" >"$out" 2>"$out.err"
}

expect_title() {
    local what=$1 out=$2 status=$3 expected=$4
    [ "$status" -eq 0 ] || fail "window ($what) ended with status $status: $(cat "$out.err")"
    grep -qxF "window title: $expected" "$out" ||
        fail "window ($what): expected the title '$expected', the probe saw: $(cat "$out") $(cat "$out.err")"
    echo "window ($what): '$expected'"
}

# A Japanese text of the shipped JapHugm.ini; plain ASCII would prove nothing.
japanese_text() {
    local text
    text=$(profile_value "$usr/$kProgramDir/JapHugm.ini" Lab "$1")
    [ -n "$text" ] || fail "JapHugm.ini has no $1 in section Lab"
    LC_ALL=C grep -q '[^ -~]' <<<"$text" || fail "the $1 of JapHugm.ini is plain ASCII: $text"
    echo "$text"
}

if has_part texts; then
    needs_file $kProgramDir/JapHugm.ini
    mkdir -p "$work/english" "$work/japanese/Kelvoran"
    printf '[General]\nLanguage=Japanese\n' >"$work/japanese/Kelvoran/Kelvoran Update Tool.conf"
fi

# The command line, set to Japanese, shows the first status line from the file beside it; with
# no device present it then gives up at once.
if has_part kelvoran-update-cli && has_part texts; then
    status_line=$(japanese_text USBESCNOCONN)
    status=0
    XDG_CONFIG_DIRS="$work/japanese" KELVORAN_DEVICE_LIST="$work/no-devices" \
        "$usr/bin/kelvoran-update-cli" version --family esc --wait 0 >"$work/cli.out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "kelvoran-update-cli version without a device ended with $status"
    grep -qxF "$status_line" "$work/cli.out" ||
        fail "kelvoran-update-cli (Japanese) printed: $(cat "$work/cli.out")"
    echo "kelvoran-update-cli (Japanese): '$status_line'"
fi

if has_part window && has_part texts; then
    needs_link_to_program kelvoran-update-tool
    link=$usr/bin/kelvoran-update-tool
    japanese_caption=$(japanese_text DLG_CAPTION)
    mkdir -m 700 "$work/run"

    # The same program without its text file, in a tree of its own.
    mkdir -p "$work/bare/usr/bin" "$work/bare/usr/$kProgramDir"
    cp "$usr/$kProgramDir/kelvoran-update-tool" "$work/bare/usr/$kProgramDir/"
    ln -s "../$kProgramDir/kelvoran-update-tool" "$work/bare/usr/bin/kelvoran-update-tool"

    run_window "$link" "$work/english" "$work/english.out" & english=$!
    run_window "$link" "$work/japanese" "$work/japanese.out" & japanese=$!
    run_window "$work/bare/usr/bin/kelvoran-update-tool" "$work/japanese" "$work/bare.out" & bare=$!
    status=0; wait $english || status=$?
    expect_title English "$work/english.out" $status "Kelvoran Update Tool V$kVersion"
    status=0; wait $japanese || status=$?
    expect_title Japanese "$work/japanese.out" $status "$japanese_caption V$kVersion"
    status=0; wait $bare || status=$?
    expect_title "Japanese, no JapHugm.ini" "$work/bare.out" $status "df V$kVersion"
elif has_part window; then
    note "window not started: this build has no JapHugm.ini yet"
fi

echo "package $(basename "$deb") checked"
