#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a virtual X server.
# Then repeats the tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the fuzzers for a bounded time. Exit status 0 only if all of it passes.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test

jobs=$(nproc)
run_ctest() {
  xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir "$1" --output-on-failure -j "$jobs" "${@:2}"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
run_ctest build

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYA_SANITIZE=ON -DVYA_ASSET_DIR="$PWD/build/dist"
cmake --build build-san
# Leaks are checked where only our code runs; under GL, X and audio the system libraries (Mesa's
# unloaded driver, D-Bus) leave allocations of their own that the leak checker cannot name.
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 run_ctest build-san -L unit -LE nosan
ASAN_OPTIONS=detect_leaks=0 run_ctest build-san -LE 'unit|nosan'

tests/fuzz/run-fuzzers.sh build-fuzz 60
