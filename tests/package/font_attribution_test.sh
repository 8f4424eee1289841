#!/usr/bin/env bash
# The copyright file gives every picture the licences of the fonts whose letters it carries, and
# no others. The generator runs once with every font and once with each caption font hidden from
# fontconfig: the pictures that change are the ones drawn with that font.
# Usage: font_attribution_test.sh <asset generator> <copyright file> <scratch folder under the build folder>
set -euo pipefail
generator=$1 copyright=$2 out=$3
data_dir=usr/share/games/vya   # where the package installs the run folder's pictures

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
"$generator" "$out/all" > /dev/null

# Each caption font's licence, and the folder its Debian package installs it in.
declare -A font_folder=([OFL-1.1]=play [Bitstream-Vera]=dejavu)
for licence in "${!font_folder[@]}"; do
  cat > "$out/without-$licence.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/${font_folder[$licence]}/*</glob></rejectfont></selectfont>
</fontconfig>
EOF
  FONTCONFIG_FILE=$out/without-$licence.conf "$generator" "$out/without-$licence" > /dev/null
done

# "pattern<TAB>licence" for every pattern of every Files paragraph, in the file's order.
awk '/^[A-Za-z-]+:/ { listing = 0 }
     /^Files:/ { listing = 1; n = 0; sub(/^Files:/, "") }
     listing { for (i = 1; i <= NF; i++) patterns[++n] = $i }
     /^License:/ && n { sub(/^License: */, ""); for (i = 1; i <= n; i++) print patterns[i] "\t" $0; n = 0 }' \
  "$copyright" > "$out/patterns.tsv"
[ -s "$out/patterns.tsv" ] || fail "no Files paragraphs in $copyright"

# The licence of a file is that of the last paragraph whose pattern matches it.
licence_of() {
  local path=$1 pattern licence found=
  while IFS=$'\t' read -r pattern licence; do
    # shellcheck disable=SC2053  # the pattern is a glob
    [[ $path == $pattern ]] && found=$licence
  done < "$out/patterns.tsv"
  echo "$found"
}

checked=0
while IFS= read -r picture; do
  expected=Expat
  for licence in OFL-1.1 Bitstream-Vera; do
    cmp -s "$out/all/$picture" "$out/without-$licence/$picture" || expected+=" and $licence"
  done
  actual=$(licence_of "$data_dir/$picture")
  [ "$actual" = "$expected" ] || fail "$picture: copyright says '$actual', its letters need '$expected'"
  checked=$((checked + 1))
done < <(cd "$out/all" && find tex -type f && ls vya_banner.jpg vya_icon.png)
[ "$checked" -gt 50 ] || fail "only $checked pictures generated"
echo "font attribution ok: $checked pictures"
