#!/usr/bin/env bash
# Walks through every screen of the game under a virtual X server with the generated assets and
# saves a screenshot of each, for review by eye.
# Usage: tools/screen-tour.sh [output folder]   (default: build/screens; needs a built build/dist)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screens}")
if [ -z "${VYA_TOUR_ON_X:-}" ]; then
  exec env VYA_TOUR_ON_X=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
mkdir -p "$out"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
for d in tex sfx mus; do ln -s "$root/build/dist/$d" "$work/$d"; done
cd "$work"
SDL_AUDIODRIVER=dummy "$root/build/dist/engine" "Ace" &
pid=$!

win=""
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --name 'Veyrant Arcade' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "screen-tour: no game window" >&2; exit 1; }
xdotool mousemove --window "$win" 5 5 windowfocus "$win"

# shot NAME SECONDS: waits, then saves the game window.
shot() { sleep "$2"; import -window "$win" "$out/$1.png"; echo "$out/$1.png"; }
key() { xdotool key --delay 60 "$@"; }

shot 01-intro-fading-in 1.6
shot 02-intro-full 2.5
key Escape;                 shot 03-main-menu 0.5
key Down Return;            shot 04-stage-select 0.5
key Escape Down Return;     shot 05-settings 0.5
key Down Down Down Down Return Up Up Return Up Return
                            shot 06-settings-changed 0.3
key Return Down Down Down Return Escape
key Down Return;            shot 07-highscores 0.5
key Escape Down Return;     shot 08-credits-start 0.5
                            shot 09-credits-scrolling 8
key Escape Up Up Up Up Return
                            shot 10-ship-sarune 0.5
key Right;                  shot 11-ship-morrask 0.3
key Right;                  shot 12-ship-tessaline 0.3
key Right Return;           shot 13-flight 3
key Escape;                 shot 14-quit-prompt 0.5
key y;                      shot 15-back-in-menu 0.5
key Up Return
# Leaving through the last menu entry ends the game; the trap stops it otherwise.
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || { pid=""; break; }; sleep 0.1; done
