#!/usr/bin/env bash
# Builds every tests/fuzz/fuzz_*.cpp with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a bounded time; one input that takes over TIMEOUT_S seconds counts as a hang.
# A fuzz file names the engine sources it needs in lines "// sources: engine/a.cpp engine/b/*.cpp";
# the sources the build makes are named @generated/<file> (the bitmap fonts' glyph tables,
# bitmap_font_tables.cpp, made here from the X core fonts as the build makes them);
# a word list tests/fuzz/fuzz_<name>.dict and starting inputs in tests/fuzz/fuzz_<name>.seeds/ are
# used if present.
# Usage: tests/fuzz/run-fuzzers.sh <build folder> <seconds per fuzzer>
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-fuzz}
seconds=${2:-60}
TIMEOUT_S=20
mkdir -p "$out"

# The engine's sources take the definitions and libraries the build gives them.
version=$(sed -n 's/^project(VYA VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
defines=(-DVYA_GAME_VERSION="\"$version\"" -DVYA_INSTALL_PROGRAM_DIR='"lib/games/vya"'
         -DVYA_INSTALL_DATA_DIR='"share/games/vya"')
libs="-lGL -lGLU $(pkg-config --libs x11 xext xrender xscrnsaver sdl2 SDL2_mixer fluidsynth wayland-client nettle)"
generated="$out/generated"
mkdir -p "$generated"
# shellcheck disable=SC2046
c++ -std=c++20 -O1 assets/gen/glyphs/glyph_gen.cpp $(pkg-config --cflags --libs freetype2) -o "$generated/glyphgen"
"$generated/glyphgen" "$generated/bitmap_font_tables.cpp" /usr/share/fonts/X11/75dpi/{timR10,helvR10,helvR12}.pcf.gz
status=0
for target in tests/fuzz/fuzz_*.cpp; do
  [ -e "$target" ] || continue
  name=$(basename "$target" .cpp)
  sources=$(sed -n 's|^// sources:||p' "$target")
  sources=${sources//@generated/$generated}
  echo "== $name: building"
  # shellcheck disable=SC2086
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${defines[@]}" -Iengine -Icommon "$target" $sources $libs -o "$out/$name"
  mkdir -p "$out/$name-corpus"
  dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="$PWD/tests/fuzz/$name.dict")
  seeds=()
  [ -d "tests/fuzz/$name.seeds" ] && seeds=("$PWD/tests/fuzz/$name.seeds")
  echo "== $name: running for $seconds s"
  if ! (cd "$out" && "./$name" -max_total_time="$seconds" -timeout="$TIMEOUT_S" -print_final_stats=1 "${dict[@]}" "$name-corpus" "${seeds[@]}" \
        >"$name.log" 2>&1); then
    tail -40 "$out/$name.log"
    echo "== $name: FAILED"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$out/$name.log" | tail -2
  fi
done
exit $status
