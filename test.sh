#!/usr/bin/env bash
# Builds the program and its tests if needed and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
cd build
ctest --output-on-failure --timeout 600
