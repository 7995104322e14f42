#!/usr/bin/env bash
# Installs what is missing, builds the demo, which puts the music module
# beside it, and plays the show from the build directory (tools/play_show.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target demo

exec bash tools/play_show.sh build
