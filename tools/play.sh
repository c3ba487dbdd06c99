#!/usr/bin/env bash
# The play command: installs what is missing, builds the release preset and
# starts the game in data/, which holds the shipped "aaa.dat".
# With no display it starts the game on a private Xvfb, saves a screenshot
# to build/play-screenshot.png, prints where, and ends.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

setup_deps
build_preset release
game_exe=$repo_root/build/release/app/yorvex

if [[ -n ${DISPLAY:-} ]]; then
  cd data
  exec "$game_exe"
fi

start_xvfb
(cd data && exec "$game_exe") &
game_pid=$!
on_exit stop_process "$game_pid"
window=$(wait_for_window --pid "$game_pid" "$game_title")
screenshot=$repo_root/build/play-screenshot.png
import -window "$window" "$screenshot"
close_game "$window" "$game_pid"
echo "No display: the game ran on Xvfb $DISPLAY. Screenshot: $screenshot"
