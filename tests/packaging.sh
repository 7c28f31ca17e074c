#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration: validates the desktop entry and the AppStream data, installs into a fresh
# root, checks the installed program's options and manual page, builds the Debian package and
# checks it with lintian, and its dependencies and hardening.
# Usage: packaging.sh SOURCE_DIR BUILD_DIR VERSION
set -eu
src=$1
build=$2
version=$3
tmp=$(mktemp -d /tmp/sint-pkg.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Valid, and without a warning. (The validator's one hint stays: a program for children that is
# both Education and Game may be listed under both, as it should be.)
out=$(desktop-file-validate "$src/packaging/nl.kriebelpoot.sinterklaas.desktop" 2>&1) &&
  ! grep -v ": hint: .* contains more than one main category" <<<"$out" | grep -q . ||
  fail "desktop entry: $out"
out=$(appstreamcli validate --no-net --pedantic "$build/packaging/nl.kriebelpoot.sinterklaas.metainfo.xml" 2>&1) ||
  fail "AppStream metadata: $out"
! grep -q "^[EWIP]:" <<<"$out" || fail "AppStream metadata: $out"
# No example addresses in what is shipped: they can never resolve.
! grep -rl "example\.\(org\|com\|net\)" "$src/packaging"/*.desktop "$build/packaging"/*.metainfo.xml ||
  fail "an example address in the desktop entry or the AppStream data"

# Every source file names its licence.
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  unlicensed=$(git -C "$src" ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.sh' '*.py' '*CMakeLists.txt' |
    while read -r f; do head -n 3 "$src/$f" | grep -q "SPDX-License-Identifier: GPL-3.0-or-later" || echo "$f"; done)
  [ -z "$unlicensed" ] || fail "source files without an SPDX line: $unlicensed"
fi
[ -f "$src/LICENSE" ] || fail "no LICENSE"

# Install into a fresh root: everything in its standard place.
cmake --install "$build" --prefix "$tmp/root/usr" >/dev/null
module=$(cd "$tmp/root/usr" && ls lib/*/sinterklaas/sinterklaas-sound.so lib/sinterklaas/sinterklaas-sound.so 2>/dev/null | head -n 1)
[ -n "$module" ] || fail "no sound module installed"
for f in bin/sinterklaas share/applications/nl.kriebelpoot.sinterklaas.desktop \
  share/metainfo/nl.kriebelpoot.sinterklaas.metainfo.xml share/man/man6/sinterklaas.6.gz \
  share/doc/sinterklaas/copyright share/doc/sinterklaas/changelog.gz \
  share/icons/hicolor/scalable/apps/nl.kriebelpoot.sinterklaas.svg; do
  [ -e "$tmp/root/usr/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$tmp/root/usr/share/icons/hicolor/${size}x${size}/apps/nl.kriebelpoot.sinterklaas.png
  [ -e "$png" ] || fail "no ${size} px icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size} px icon has another size"
done

# The options: --version, and an unknown option refused before any display is looked for (none
# is set here), with its name, the usage and exit code 2.
bin=$tmp/root/usr/bin/sinterklaas
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --version)" = "sinterklaas $version" ] || fail "--version"
help=$("$bin" --help)
# Each command of the desktop entry (the program and its actions) runs the program with options
# it knows: one it refused would leave a menu item that does nothing.
while read -r -a command; do
  [ "${command[0]}" = sinterklaas ] || fail "the desktop entry runs ${command[0]}, not sinterklaas"
  for option in "${command[@]:1}"; do
    grep -q -- "^  $option " <<<"$help" || fail "the desktop entry's '${command[*]}': --help does not name $option"
  done
done < <(sed -n 's/^Exec=//p' "$tmp/root/usr/share/applications/nl.kriebelpoot.sinterklaas.desktop")
for option in --bogus --stil=1 -platformx woord; do
  set +e
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$bin" --stil "$option" 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" = 2 ] || fail "$option: exit code $code ($out)"
  [ "$(head -n 1 <<<"$out")" = "sinterklaas: onbekende optie / unknown option: $option" ] || fail "$option: $out"
  [ "$(tail -n +3 <<<"$out")" = "$help" ] || fail "$option: no usage after the line ($out)"
done
# The manual page renders, without a warning, and names every option that --help names.
page=$(MANWIDTH=80 man --warnings -l "$tmp/root/usr/share/man/man6/sinterklaas.6.gz" 2>"$tmp/man.err") ||
  fail "the manual page does not render: $(cat "$tmp/man.err")"
[ ! -s "$tmp/man.err" ] || fail "the manual page: $(cat "$tmp/man.err")"
for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "the manual page does not name $option"
done
grep -q "^SINTERKLAAS(6)" <<<"$page" || fail "the manual page is not in section 6: $(head -n 2 <<<"$page")"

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
# The changelog's latest entry is this version, of the AppStream data's latest release date.
changelog=$src/packaging/changelog
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] || fail "the changelog's latest entry is not $version"
released=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
grep -q "<release version=\"$version\" date=\"$released\"" "$build/packaging/nl.kriebelpoot.sinterklaas.metainfo.xml" ||
  fail "the AppStream data has no release $version of $released"
# No maintainer scripts: the sound module is private, so ldconfig has nothing to do.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q -E "post(inst|rm)$" && fail "the package has maintainer scripts"
# lintian: no error and no warning (informational tags are listed in the test's output).
lintian -EvIL +pedantic --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || true
cat "$tmp/lintian.log"
! grep -q "^[EW]:" "$tmp/lintian.log" || fail "lintian: $(grep "^[EW]:" "$tmp/lintian.log")"
dpkg-deb -x "$deb" "$tmp/unpacked"
[ -x "$tmp/unpacked/usr/bin/sinterklaas" ] || fail "the package holds no program"
[ -f "$tmp/unpacked/usr/$module" ] || fail "the package holds no sound module"
# hardening-check counts fortify as present only when it finds a checked (_chk) call; the
# program's only fortifiable calls are memcpy and memmove of sizes unknown at compile time,
# which fortify leaves as they are. So check that the sources are compiled with it instead.
hardening-check --nocfprotection --nofortify "$tmp/unpacked/usr/bin/sinterklaas" || fail "hardening"
grep -q -- '-D_FORTIFY_SOURCE=2' "$build/build.ninja" || fail "not compiled with fortify"
echo "packaging: all checks passed"
