#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration: validates the desktop entry and the AppStream data, installs into a fresh
# root, builds the Debian package and checks its dependencies and hardening.
# Usage: packaging.sh SOURCE_DIR BUILD_DIR VERSION
set -eu
src=$1
build=$2
version=$3
tmp=$(mktemp -d /tmp/sint-pkg.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$src/packaging/nl.kriebelpoot.sinterklaas.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$build/packaging/nl.kriebelpoot.sinterklaas.metainfo.xml" ||
  fail "AppStream metadata"

# Install into a fresh root: everything in its standard place.
cmake --install "$build" --prefix "$tmp/root/usr" >/dev/null
for f in bin/sinterklaas lib/sinterklaas/sinterklaas-sound.so share/applications/nl.kriebelpoot.sinterklaas.desktop \
  share/metainfo/nl.kriebelpoot.sinterklaas.metainfo.xml \
  share/icons/hicolor/scalable/apps/nl.kriebelpoot.sinterklaas.svg; do
  [ -e "$tmp/root/usr/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$tmp/root/usr/share/icons/hicolor/${size}x${size}/apps/nl.kriebelpoot.sinterklaas.png
  [ -e "$png" ] || fail "no ${size} px icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size} px icon has another size"
done

# The installed program finds its sound module: without a sound server, once a game is shown,
# it gets as far as looking for a sound device and says that it plays no sound for want of one.
(
  export E2E_NUMBERS=${E2E_NUMBERS:-$build/tests/e2e_numbers}
  source "$src/tests/e2e/harness.sh"
  e2e_init "$tmp/root/usr/bin/sinterklaas"
  e2e_start_app
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  e2e_until "the installed program looked for a sound device: $(cat "$E2E_TMP/app.log")" \
    grep -qx "sinterklaas plays no sound: no sound device" "$E2E_TMP/app.log"
) || fail "the installed program and its sound module"

# The Debian package.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(tail -n 20 "$tmp/cpack.log")"
deb=$(ls "$tmp"/deb/sinterklaas_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package built"
depends=$(dpkg-deb -f "$deb" Depends)
# The sound module plays through PulseAudio's client library; the server is the desktop's.
for dep in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 qt6-qpa-plugins libpulse0; do
  grep -q "$dep" <<<"$depends" || fail "the package does not depend on $dep ($depends)"
done
grep -q "pulseaudio" <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend a sound server"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
dpkg-deb -x "$deb" "$tmp/unpacked"
[ -x "$tmp/unpacked/usr/bin/sinterklaas" ] || fail "the package holds no program"
[ -f "$tmp/unpacked/usr/lib/sinterklaas/sinterklaas-sound.so" ] || fail "the package holds no sound module"
# hardening-check counts fortify as present only when it finds a checked (_chk) call; the
# program's only fortifiable calls are memcpy and memmove of sizes unknown at compile time,
# which fortify leaves as they are. So check that the sources are compiled with it instead.
hardening-check --nocfprotection --nofortify "$tmp/unpacked/usr/bin/sinterklaas" || fail "hardening"
grep -q -- '-D_FORTIFY_SOURCE=2' "$build/build.ninja" || fail "not compiled with fortify"
echo "packaging: all checks passed"
