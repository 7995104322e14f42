#!/usr/bin/env bash
# Installs what is missing, builds the demo and runs the show from the build
# directory, where the build has put the music module. Without a display the
# show runs on SDL's dummy video and audio drivers: nothing is shown or heard,
# but every frame is drawn and the show runs to its end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target demo

cd build
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display: running the show on SDL's dummy video and audio drivers."
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
status=0
./demo || status=$?
# The show hands over to the handheld's menu program at its end; where there
# is none, the hand-over fails and the demo exits with 255.
if [ "$status" -eq 255 ]; then
  echo "The show has ended (no menu program to hand over to on this machine)."
  exit 0
fi
exit "$status"
