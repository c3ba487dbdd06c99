#!/usr/bin/env bash
# Writes docs/screenshot.png: the window on a private Xvfb after two turns
# with the six-word example dictionary (tiger, then toe) and a press of the
# translate button, played with real key presses.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

setup_deps
build_preset release
game_exe=$repo_root/build/release/app/yorvex

work_dir=$(mktemp -d)
on_exit rm -rf "$work_dir"
write_example_dictionary "$work_dir"

start_xvfb
(cd "$work_dir" && exec "$game_exe") &
game_pid=$!
on_exit stop_process "$game_pid"
window=$(wait_for_window --pid "$game_pid" "$game_title")

# The focus starts on OK: two tabs reach the player's box, four more the
# decide button.
send_keys "$window" Tab Tab
type_text "$window" tiger
send_keys "$window" Tab Tab Tab Tab space
send_keys "$window" shift+Tab shift+Tab shift+Tab shift+Tab
type_text "$window" toe
send_keys "$window" Tab Tab Tab Tab space
# The translate button is next to the decide button.
send_keys "$window" Tab space
sleep 0.5  # let the last write-back paint before the capture
mkdir -p docs
import -window "$window" docs/screenshot.png
close_game "$window" "$game_pid"
echo "wrote docs/screenshot.png"
