#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need; only what is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libsfml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev libopenal-dev libpng-dev libpugixml-dev libenet-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib gdb
    clang-14 libclang-rt-14-dev
    python3-numpy sox librsvg2-bin fonts-dosis fonts-lato fonts-dejavu-core
    tiled
    dpkg-dev file desktop-file-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
