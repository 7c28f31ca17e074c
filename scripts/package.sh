#!/usr/bin/env bash
# Builds the Debian package into build/: sinterklaas_1.00_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
cd build
cpack -G DEB
ls -1 "$PWD"/sinterklaas_*.deb
