#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (each that opens a window on a
# virtual X server of its own).
# Then repeats the tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer and the
# sound tests in one with ThreadSanitizer, and runs the fuzzers for a bounded time. Exit status 0
# only if all of it passes.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test

jobs=$(nproc)
# Every test that opens a window starts an X server of its own (tests/support/x_server.h), where its
# window is on top and has the focus whatever runs beside it; no test may reach another display.
unset DISPLAY
# Each stage's wall time, printed as it ends (CI's log shows them too).
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: stage '$name' took $((SECONDS - start)) s"
}
# Everything but the end-to-end runs in parallel; those drive whole programs and run one at a time.
# Nothing is retried: a test that fails now and then is a fault to find.
# Usage: run_suite <build folder> [labels to leave out]
run_suite() {
  local dir=$1 skip=()
  [ -n "${2:-}" ] && skip=(-LE "$2")
  stage "$dir: tests" ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE "e2e${2:+|$2}"
  stage "$dir: end-to-end tests" ctest --test-dir "$dir" --output-on-failure -L e2e "${skip[@]}"
}

stage "build: configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage "build: build" cmake --build build
run_suite build

stage "build-san: configure" cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYA_SANITIZE=ON -DVYA_ASSET_DIR="$PWD/build/dist"
stage "build-san: build" cmake --build build-san
# Leaks are checked where only our code runs (the few allocations that system libraries keep for
# the life of the process are named in system_lsan.supp); under GL, X and audio the system
# libraries (Mesa's unloaded driver, D-Bus) leave allocations of their own that the leak checker
# cannot name.
export UBSAN_OPTIONS=print_stacktrace=1
LSAN_OPTIONS=suppressions="$PWD/tests/support/system_lsan.supp" ASAN_OPTIONS=detect_leaks=1 \
  stage "build-san: unit tests with the leak checker" ctest --test-dir build-san --output-on-failure -j "$jobs" -L unit -LE nosan
ASAN_OPTIONS=detect_leaks=0 run_suite build-san 'unit|nosan'

# The sound layer runs on two threads, the game's and the audio device's: its tests again under
# ThreadSanitizer, where a data race fails the test.
stage "build-tsan: configure" cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYA_SANITIZE_THREAD=ON -DVYA_ASSET_DIR="$PWD/build/dist"
stage "build-tsan: build" cmake --build build-tsan --target assets test_audio
stage "build-tsan: sound tests" ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L audio

stage "fuzzers" tests/fuzz/run-fuzzers.sh build-fuzz 60
echo "test.sh: every stage passed in $SECONDS s"
