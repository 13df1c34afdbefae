#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs make with the given arguments at the top of the tree. A fresh Debian 12 has the shell and
# apt but no make, so when make is missing the build's Debian packages, make among them, are
# installed first.
set -e
cd "$(dirname "$0")/.."
command -v make >/dev/null 2>&1 || scripts/install-deps.sh
exec make "$@"
