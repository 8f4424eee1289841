#!/usr/bin/env bash
# The Debian package as CPack makes it from this build: its name, the files a desktop needs,
# its licence, its dependencies, a desktop entry and metainfo that their validators pass, one
# version throughout, hardened programs, and nothing lintian objects to.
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
# The AppStream id is the publisher's to choose: one metainfo file, its desktop entry of the same id.
app_id=$(sed -n 's|^\./usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p' <<< "$listing")
[ "$(wc -w <<< "$app_id")" = 1 ] || fail "not one metainfo file: $app_id"
for path in \
  ./usr/games/vya \
  ./usr/lib/games/vya/VYA \
  ./usr/lib/games/vya/engine \
  ./usr/lib/games/vya/vya-replay \
  ./usr/games/vya-replay \
  ./usr/share/man/man6/vya-replay.6.gz \
  ./usr/share/games/vya/tex/tex_hud.tga \
  ./usr/share/games/vya/sfx/sfx_gun_2.wav \
  ./usr/share/games/vya/mus/mus_menu.mid \
  ./usr/share/games/vya/vya_banner.jpg \
  ./usr/share/games/vya/vya_icon.png \
  "./usr/share/applications/$app_id.desktop" \
  "./usr/share/metainfo/$app_id.metainfo.xml" \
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
for dependency in timgm6mb-soundfont libsdl2-mixer-2.0-0 libsdl2-2.0-0 libfltk1.3 libxss1 libnettle8; do
  grep -qF "$dependency" <<< "$depends" || fail "Depends lacks $dependency: $depends"
done

dpkg-deb -x "$deb" "$out/root"
root=$out/root
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"
for tag in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>"; do
  grep -qF "$tag" "$metainfo" || fail "metainfo lacks $tag"
done
for page in vya vya-replay; do
  man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
  [ -z "$man_warnings" ] || fail "manual page $page: $man_warnings"
done

# MIT for the team's work, in Debian's machine-readable form (the fonts' paragraphs have a test
# of their own), with the text of every licence it names; lintian reads no structure there.
copyright=$root/usr/share/doc/vya/copyright
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not machine-readable"
grep -Pzq '\nFiles: \*\nCopyright: [0-9]{4} the VYA team\nLicense: Expat\n' "$copyright" ||
  fail "copyright gives the team's files no MIT (Expat) paragraph"
licences_without_text=$(awk '
  pending { if (/^ /) text[pending] = 1; else used[pending] = 1; pending = "" }
  /^License: / { sub(/^License: /, ""); n = split($0, names, / and | or /)
                 if (n == 1) pending = names[1]; else for (i = 1; i <= n; i++) used[names[i]] = 1 }
  END { if (pending) used[pending] = 1; for (name in used) if (!(name in text)) print name }' "$copyright")
[ -z "$licences_without_text" ] || fail "copyright names licences without their text: $licences_without_text"
grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo names no MIT licence"

# One version throughout: the package, its changelog, the metainfo's release, the manual page.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
zcat "$root/usr/share/doc/vya/changelog.gz" > "$out/changelog"
changelog_version=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "changelog says $changelog_version"
grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" "$metainfo" ||
  fail "metainfo release is not $version: $(grep '<release ' "$metainfo")"
zcat "$root/usr/share/man/man6/vya.6.gz" | head -1 | grep -qF "\"VYA $version\"" || fail "manual page header"

# Both programs carry the hardening of Debian's own packages. Every object of the build is
# compiled with it; the programs are checked for what shows in a program file. Two checks are
# left out where no program of this Debian release can pass them: control-flow protection, whose
# mark the linker drops because the C library's start-up files lack it; and, for the launcher,
# fortified calls, as none of its calls has a bound that only run time knows.
hardening_flags=(-fPIE -fstack-protector-strong -fstack-clash-protection -fcf-protection
                 -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security)
commands=$(grep '"command":' "$build/compile_commands.json")
[ -n "$commands" ] || fail "no compile commands in $build"
for flag in "${hardening_flags[@]}" '-O[23]'; do
  unhardened=$(grep -vE -- " $flag " <<< "$commands" | sed -n 's/.* -c \(.*\)",$/\1/p') || true
  [ -z "$unhardened" ] || fail "compiled without $flag: $unhardened"
done
: > "$out/hardening.txt"
hardening-check --nocfprotection "$root/usr/lib/games/vya/engine" >> "$out/hardening.txt" 2>&1 &&
  hardening-check --nocfprotection "$root/usr/lib/games/vya/vya-replay" >> "$out/hardening.txt" 2>&1 &&
  hardening-check --nocfprotection --nofortify "$root/usr/lib/games/vya/VYA" >> "$out/hardening.txt" 2>&1 ||
  { cat "$out/hardening.txt"; fail "a program is not hardened"; }

lintian --pedantic --display-info --fail-on error,warning "$deb" > "$out/lintian.txt" 2>&1 ||
  { cat "$out/lintian.txt"; fail "lintian reports errors or warnings"; }
if grep -E '^.: vya: hardening-' "$out/lintian.txt"; then fail "lintian finds the programs unhardened"; fi
echo "package ok: $deb"
