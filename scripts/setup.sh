#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian 12 machine, then configures and builds into build/.
# Usage: scripts/setup.sh [build|package|test]
#   build:   what the program needs; builds the program only
#   package: also what its package needs (the manual page's maker)
#   test:    also what the tests, the end-to-end checks and the benchmarks need; builds everything
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev libxcb-randr0-dev libfontconfig-dev
  libpulse-dev libsndfile1-dev libsamplerate0-dev libebur128-dev espeak-ng python3-fonttools)
[ "${1:-build}" = build ] || packages+=(help2man)
if [ "${1:-build}" = test ]; then
  packages+=(ccache mold lintian qt6-base-private-dev libxcb-damage0-dev mutter wmctrl qt6-wayland
    xvfb openbox xdotool imagemagick x11-utils desktop-file-utils appstream dpkg-dev devscripts
    dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
    tigervnc-standalone-server x11-xserver-utils orca speech-dispatcher locales flac)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
  else
    echo "Missing Debian packages: ${missing[*]}. Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Tests and benchmarks are configured only when asked for, so a first run builds the program alone.
# The tests also build with warnings as errors.
testing=OFF
[ "${1:-build}" = test ] && testing=ON
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing -DSINT_WERROR=$testing >/dev/null
elif [ $testing = ON ] && ! grep -q '^SINT_WERROR:BOOL=ON$' build/CMakeCache.txt; then
  cmake -S . -B build -DBUILD_TESTING=ON -DSINT_WERROR=ON >/dev/null
elif [ "${1:-build}" != build ] && grep -q '^HELP2MAN:FILEPATH=.*NOTFOUND$' build/CMakeCache.txt; then
  # Configured before the manual page's maker was installed.
  cmake -S . -B build >/dev/null
fi
if [ "${1:-build}" = test ]; then
  cmake --build build --parallel
else
  cmake --build build --parallel --target sinterklaas
fi
