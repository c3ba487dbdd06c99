#!/usr/bin/env bash
# The play command: installs what is missing, builds the release preset and
# starts the game in data/, which holds the shipped "aaa.dat".
# With no display it starts the game on a private Xvfb, saves a screenshot
# to build/play-screenshot.png, prints where, and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash tools/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
exe=$root/build/release/app/yorvex

if [[ -n ${DISPLAY:-} ]]; then
  cd data
  exec "$exe"
fi

source tools/headless.sh
start_xvfb
(cd data && exec "$exe") &
game=$!
window=$(wait_for_window "$game")
shot=$root/build/play-screenshot.png
import -window "$window" "$shot"
keys "$window" Escape
wait "$game"
echo "No display: the game ran on Xvfb $DISPLAY. Screenshot: $shot"
