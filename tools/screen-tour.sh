#!/usr/bin/env bash
# Walks the game through every screen under a virtual X server with the generated assets, then
# plays the recorded flight tests/replays/nav2-won.vyr through both NAVs, and saves a picture of
# each screen as PNG, for review by eye. The walk is counted in frames with a fixed
# seed, so two tours of the same picture-making code give the same pixels: a change meant to
# leave the picture alone is checked with `tools/screen-tour.sh before` … `tools/screen-tour.sh
# after` and `tools/screen-tour.sh --compare before after`.
# Usage: tools/screen-tour.sh [output folder]   (default: build/screens; needs a built build/)
#        tools/screen-tour.sh --compare FOLDER_A FOLDER_B
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --compare ]; then
  status=0
  for a in "$2"/*.png; do
    b="$3/$(basename "$a")"
    differing=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
    [ "$differing" = 0 ] || { echo "$(basename "$a"): $differing pixels differ"; status=1; }
  done
  [ $status = 0 ] && echo "every picture the same"
  exit $status
fi

out=$(realpath -m "${1:-$root/build/screens}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in tex sfx mus; do ln -s "$root/build/dist/$d" "$work/$d"; done
(cd "$work" && VYA_SEED=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$root/build/tools/screen_tour" "$work" "$root/tests/replays/nav2-won.vyr") |
  while read -r ppm; do
    png="$out/$(basename "${ppm%.ppm}").png"
    convert "$ppm" "$png"
    echo "$png"
  done
