#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing VYA need.
# Usage: tools/install-deps.sh run|test
set -euo pipefail

run_packages=(
  g++ cmake ninja-build pkg-config make
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev libxext-dev libxrender-dev libxss-dev libxtst-dev
  libsdl2-dev libwayland-dev libwayland-bin wayland-protocols libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  libfltk1.3-dev libjpeg-dev libpng-dev
  libcairo2-dev fonts-dejavu-core fonts-play libfreetype-dev xfonts-75dpi
  libespeak-ng-dev espeak-ng-data libmp3lame-dev
  nettle-dev
)
test_packages=(
  libgtest-dev libxfixes-dev xvfb xauth xdotool x11-xserver-utils imagemagick x11-utils evilwm weston sway
  clang libclang-rt-14-dev
  sox libsox-fmt-mp3
  dpkg-dev file desktop-file-utils appstream lintian man-db devscripts
)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y --no-install-recommends "${missing[@]}"
