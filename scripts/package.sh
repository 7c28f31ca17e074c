#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package into build/: sinterklaas_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
# The package also holds the desktop icons, which the program's own build leaves out.
cmake --build build --parallel
cd build
cpack -G DEB
ls -1 "$PWD"/sinterklaas_*.deb
