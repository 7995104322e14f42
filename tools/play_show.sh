#!/usr/bin/env bash
# Plays the built show from DIR (default: build), where the build puts the
# demo and its music module, and stops it cleanly however this command itself
# is stopped. Without a display the show runs on SDL's dummy video and audio
# drivers: nothing is shown or heard, but every frame is drawn and the show
# runs to its end.
#
#   bash tools/play_show.sh [DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/../build}"

if [ ! -f plomvastery.mod ]; then
  echo "No music module plomvastery.mod in $(pwd): the show plays silent."
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display: the show runs unseen and unheard on SDL's dummy drivers for 228 seconds; press Ctrl-C to stop it."
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi

# Every stop is passed on as SIGTERM, which the demo turns into its clean
# stop; then this command ends with the signal it was given. A second signal
# ends it at once.
demo=
stop_show() {
  trap - INT TERM HUP
  if [ -n "$demo" ]; then
    kill -TERM "$demo" 2>/dev/null || true
    wait "$demo" || true
  fi
  kill -s "$1" $$
}
trap 'stop_show INT' INT
trap 'stop_show TERM' TERM
trap 'stop_show HUP' HUP

# A child that this command waits for, so that a stop reaches it through the
# traps above. As a background job it starts with SIGINT ignored (a Ctrl-C
# in the terminal reaches this command too), and it ignores a hang-up, which
# also comes here. It keeps the terminal as its input: a text-mode video
# driver reads its keys there.
( trap '' HUP; exec ./demo ) <&0 &
demo=$!
status=0
wait "$demo" || status=$?

# The show hands over to the handheld's menu program at its end; where there
# is none, the hand-over fails and the demo exits with 255.
if [ "$status" -eq 255 ]; then
  echo "The show has ended (no menu program to hand over to on this machine)."
  exit 0
fi
exit "$status"
