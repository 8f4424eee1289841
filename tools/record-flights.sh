#!/usr/bin/env bash
# Records again the flights the replay tests play back (tests/replays/*.vyr), after a rule of the
# stage changed on purpose (and its rules version with it): the real game flies each with a fixed
# seed and its own recorder writes it, in today's format. The files of earlier formats show that
# such files still play; a change of the rules retires them, so only then are they recorded anew.
# Needs a built build/. Usage: tools/record-flights.sh [FLIGHT...] (the flights' names, as their
# files are named; without names, every flight)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in tex sfx mus; do ln -s "$root/build/dist/$d" "$work/$d"; done
mkdir -p "$root/tests/replays"
(cd "$work" && VYA_SEED=7 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$root/build/tools/record_flights" "$root/tests/replays" "$@")
