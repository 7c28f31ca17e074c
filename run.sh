#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program if needed and runs it.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "sinterklaas needs an X display (DISPLAY is not set; a Wayland desktop offers one through Xwayland); to try it on a virtual display: xvfb-run -s '-screen 0 1280x1024x24' ./run.sh" >&2
  exit 2
fi
scripts/setup.sh build
exec build/sinterklaas
