#!/usr/bin/env bash
# Builds the Debian package, installs it, starts the game the way its desktop
# entry does (from its Path= folder) on a private Xvfb display, waits for the
# window "もじつぎ", closes it and removes the package again.
#
# Needs root or sudo, since it installs the package for real.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

package=yorvex
build_dir=build/release

setup_deps

echo "== package: configure and build ($build_dir)"
build_preset release

echo "== package: cpack -G DEB"
rm -f "$build_dir"/${package}_*.deb
(cd "$build_dir" && cpack -G DEB)
deb=$(ls "$build_dir"/${package}_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

work_dir=$(mktemp -d)
on_exit rm -rf "$work_dir"

echo "== package: install $deb"
on_exit remove_packages "$package"
# apt-get resolves the declared dependencies from the archive.
apt_get install -y "$(realpath "$deb")"

desktop=$(dpkg -L "$package" | grep -E '^/usr/share/applications/.*\.desktop$')
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
game_dir=$(sed -n 's/^Path=//p' "$desktop")
[[ -f "$game_dir/aaa.dat" ]] || { echo "no aaa.dat in the desktop entry's Path=$game_dir"; exit 1; }
command -v "$exec_cmd" >/dev/null || { echo "Exec=$exec_cmd is not on PATH"; exit 1; }

echo "== package: yorvex-wordlist"
yorvex-wordlist --help | grep -q "Usage: yorvex-wordlist"
# The installed list is found on its own and put behind the teacher's words.
cp /usr/share/doc/$package/wordlist-example.csv "$work_dir/"
yorvex-wordlist --with-shipped "$work_dir/wordlist-example.csv" | tee "$work_dir/wordlist.log"
grep -q "Every initial has words." "$work_dir/wordlist.log"
[[ -f "$work_dir/aaa.dat" ]] || { echo "yorvex-wordlist wrote no aaa.dat"; exit 1; }

echo "== package: start $exec_cmd in $game_dir on Xvfb"
start_xvfb 1024x768x24
(cd "$game_dir" && exec "$exec_cmd") >"$work_dir/game.log" 2>&1 &
game_pid=$!
on_exit stop_process "$game_pid"

if ! window=$(wait_for_window --pid "$game_pid" "$game_title"); then
  cat "$work_dir/game.log"
  exit 1
fi
echo "window $window: $(xdotool getwindowname "$window")"

echo "== package: close the window"
close_game "$window" "$game_pid"
echo "package test passed"
