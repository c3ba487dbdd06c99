#!/usr/bin/env bash
# Writes docs/screenshot.png: the window on a private Xvfb after two turns
# of the worked example (tiger, then toe) and a press of the translate
# button, played with real key presses.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash tools/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
exe=$root/build/release/app/yorvex

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\r\n' "tiger n 虎" "rabbit n うさぎ" "tent n テント" "egg n 卵" "topaz n トパーズ" "zebra n しまうま" |
  iconv -f UTF-8 -t CP932 > "$work/aaa.dat"

source tools/headless.sh
start_xvfb
trap 'rm -rf "$work"; kill "$xvfb_pid" 2>/dev/null || true' EXIT
(cd "$work" && exec "$exe") &
game=$!
window=$(wait_for_window "$game")

# The focus starts on OK: two tabs reach the player's box, four more the
# decide button.
keys "$window" Tab Tab
type_text "$window" tiger
keys "$window" Tab Tab Tab Tab space
keys "$window" shift+Tab shift+Tab shift+Tab shift+Tab
type_text "$window" toe
keys "$window" Tab Tab Tab Tab space
# The translate button is next to the decide button.
keys "$window" Tab space
sleep 0.5  # let the last write-back paint before the capture
mkdir -p docs
import -window "$window" docs/screenshot.png
keys "$window" Escape
wait "$game"
echo "wrote docs/screenshot.png"
