#!/usr/bin/env bash
# Installs what is missing, builds VYA with its assets and starts the launcher from the run folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
cd build/dist
exec ./VYA "$@"
