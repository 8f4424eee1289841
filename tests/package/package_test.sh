#!/usr/bin/env bash
# The Debian package as CPack makes it from this build: its name, the files a desktop needs,
# its dependencies, a desktop entry and metainfo that their validators pass, no lintian errors.
# Usage: package_test.sh <build folder> <version> <scratch folder under the build folder>
set -euo pipefail
build=$1 version=$2 out=$3
deb=$out/vya_${version}_amd64.deb

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" || { cat "$out/cpack.log"; fail "cpack"; }
[ -f "$deb" ] || fail "no $deb"

contents=$(dpkg-deb -c "$deb")
listing=$(awk '{print $6}' <<< "$contents")
for path in \
  ./usr/games/vya \
  ./usr/lib/games/vya/VYA \
  ./usr/lib/games/vya/engine \
  ./usr/share/games/vya/tex/tex_hud.tga \
  ./usr/share/games/vya/sfx/sfx_gun_2.wav \
  ./usr/share/games/vya/mus/mus_menu.mid \
  ./usr/share/games/vya/vya_banner.jpg \
  ./usr/share/games/vya/vya_icon.png \
  ./usr/share/applications/io.github.vya_team.vya.desktop \
  ./usr/share/metainfo/io.github.vya_team.vya.metainfo.xml \
  ./usr/share/icons/hicolor/64x64/apps/vya.png \
  ./usr/share/icons/hicolor/128x128/apps/vya.png \
  ./usr/share/icons/hicolor/256x256/apps/vya.png \
  ./usr/share/man/man6/vya.6.gz \
  ./usr/share/doc/vya/copyright \
  ./usr/share/doc/vya/changelog.gz; do
  grep -qxF "$path" <<< "$listing" || fail "$path is not in the package"
done
# The command opens the installed launcher.
grep -qF './usr/games/vya -> ../lib/games/vya/VYA' <<< "$contents" || fail "vya does not link to the launcher"

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in timgm6mb-soundfont libsdl2-mixer-2.0-0 libfltk1.3 libglut3.12; do
  grep -qF "$dependency" <<< "$depends" || fail "Depends lacks $dependency: $depends"
done

dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/io.github.vya_team.vya.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$out/root/usr/share/metainfo/io.github.vya_team.vya.metainfo.xml" || fail "metainfo"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$out/root/usr/share/man/man6/vya.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"
lintian --fail-on error "$deb" > "$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt"; fail "lintian reports errors"; }
echo "package ok: $deb"
