#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a virtual X server.
# Then repeats the tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer and the
# sound tests in one with ThreadSanitizer, and runs the fuzzers for a bounded time. Exit status 0
# only if all of it passes.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test

jobs=$(nproc)
# -noreset: by default the X server resets whenever its last client leaves, and a client that
# connects during the reset is dropped at once ("failed to open display"); short test processes
# one after another hit that window now and then.
on_x() { xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"; }
# Everything but the end-to-end runs in parallel; those drive whole programs on private X servers
# and run one at a time. Nothing is retried: a test that fails now and then is a fault to find.
# Usage: run_suite <build folder> [labels to leave out]
run_suite() {
  local dir=$1 skip=()
  [ -n "${2:-}" ] && skip=(-LE "$2")
  on_x ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE "e2e${2:+|$2}"
  on_x ctest --test-dir "$dir" --output-on-failure -L e2e "${skip[@]}"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
run_suite build

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYA_SANITIZE=ON -DVYA_ASSET_DIR="$PWD/build/dist"
cmake --build build-san
# Leaks are checked where only our code runs (the few allocations that system libraries keep for
# the life of the process are named in system_lsan.supp); under GL, X and audio the system
# libraries (Mesa's unloaded driver, D-Bus) leave allocations of their own that the leak checker
# cannot name.
export UBSAN_OPTIONS=print_stacktrace=1
LSAN_OPTIONS=suppressions="$PWD/tests/support/system_lsan.supp" ASAN_OPTIONS=detect_leaks=1 on_x ctest --test-dir build-san --output-on-failure -j "$jobs" -L unit -LE nosan
ASAN_OPTIONS=detect_leaks=0 run_suite build-san 'unit|nosan'

# The sound layer runs on two threads, the game's and the audio device's: its tests again under
# ThreadSanitizer, where a data race fails the test.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYA_SANITIZE_THREAD=ON -DVYA_ASSET_DIR="$PWD/build/dist"
cmake --build build-tsan --target assets test_audio
on_x ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L audio

tests/fuzz/run-fuzzers.sh build-fuzz 60
