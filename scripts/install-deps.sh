#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    libudev-dev libcli11-dev nlohmann-json3-dev nettle-dev
    libgtest-dev libgmock-dev
    fonts-dejavu-core fonts-ipafont-gothic qt6-translations-l10n
    dpkg-dev file desktop-file-utils appstream
)
# Extra tools for one make target, named as the first argument: `test` (the package test's
# checkers, an X server and a window manager for the window's X11 case, clang-format for make
# format-check), `fuzz` (clang with the libFuzzer runtime), `valgrind`, or `usb` (the QEMU guest
# of make test-usb) or `windows` (the cross compiler, Wine with the fonts its dialogs use, NSIS,
# and the window's X tools and OCR of make windows, make test-windows and make windows-dist).
# Building and running the window needs none of them.
case "${1:-}" in
    test) packages+=(lintian devscripts groff-base man-db xvfb xauth openbox clang-format-14) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    valgrind) packages+=(valgrind) ;;
    usb) packages+=(qemu-system-x86 busybox-static kmod udev cpio util-linux passwd) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis
                        googletest xvfb xauth openbox xdotool imagemagick zip unzip
                        fonts-wine fonts-liberation x11-utils tesseract-ocr
                        tesseract-ocr-jpn) ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    # At a terminal sudo may ask for the password; elsewhere only a password-less sudo will do.
    sudo=(sudo)
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo ${install[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${install[@]}"
