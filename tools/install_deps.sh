#!/usr/bin/env bash
# Installs the Debian packages the demo, its tests and its asset tools build
# with, where they are missing. Runs as root, or through sudo.
set -euo pipefail

packages=(build-essential cmake pkg-config
          libsdl1.2-dev libmikmod-dev
          libgtest-dev libbenchmark-dev valgrind
          libpng-dev libfreetype-dev libstb-dev fonts-dejavu-core fonts-dejavu-extra)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
