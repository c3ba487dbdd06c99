#!/usr/bin/env bash
# Builds the Debian package, installs it, starts the game the way its desktop
# entry does (from its Path= folder) on a private Xvfb display, waits for the
# window "もじつぎ", closes it and removes the package again.
#
# Skips, with a message and exit 0, while the program target is not built.
# Needs root or sudo, since it installs the package for real.
set -euo pipefail
cd "$(dirname "$0")/.."

package=yorvex
title="もじつぎ"
build=build/release
wait_seconds=${YORVEX_WINDOW_TIMEOUT:-60}

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

bash tools/setup-deps.sh

echo "== package: configure and build ($build)"
cmake --preset release
if ! cmake --build "$build" --target help | grep -qE '^\.\.\. yorvex$|: yorvex$'; then
  echo "package test skipped: the program target 'yorvex' does not exist yet"
  exit 0
fi
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"

echo "== package: cpack -G DEB"
rm -f "$build"/${package}_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/${package}_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

cleanup() {
  if [[ -n ${app_pid:-} ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" || true; fi
  if [[ -n ${xvfb_pid:-} ]] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid" || true; fi
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    echo "== package: remove"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -q -o DPkg::Lock::Timeout=600 "$package" >/dev/null
  fi
  [[ -n ${tmp:-} ]] && rm -rf "$tmp"
}
trap cleanup EXIT
tmp=$(mktemp -d)

echo "== package: install $deb"
# apt-get resolves the declared dependencies from the archive.
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "$(realpath "$deb")"

desktop=$(dpkg -L "$package" | grep -E '^/usr/share/applications/.*\.desktop$')
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
workdir=$(sed -n 's/^Path=//p' "$desktop")
[[ -f "$workdir/aaa.dat" ]] || { echo "no aaa.dat in the desktop entry's Path=$workdir"; exit 1; }
command -v "$exec_cmd" >/dev/null || { echo "Exec=$exec_cmd is not on PATH"; exit 1; }

echo "== package: start $exec_cmd in $workdir on Xvfb"
# -displayfd picks a free display number, so parallel runs do not collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  display=$(tr -dc '0-9' <"$tmp/display")
  [[ -n $display ]] && break
  sleep 0.1
done
[[ -n $display ]] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$display"

(cd "$workdir" && exec "$exec_cmd") >"$tmp/app.log" 2>&1 &
app_pid=$!

# GTK gives a window with a Japanese title only _NET_WM_NAME, which
# "xdotool search --name" does not read, so every window's name is compared.
find_window() {
  local w
  for w in $(xdotool search --name '' 2>/dev/null); do
    if [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$title" ]]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
window=""
for _ in $(seq $((wait_seconds * 5))); do
  window=$(find_window) && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.2
done
if [[ -z $window ]]; then
  echo "no window named $title appeared within ${wait_seconds}s"
  cat "$tmp/app.log"
  exit 1
fi
echo "window $window: $(xdotool getwindowname "$window")"

echo "== package: close the window"
# Esc is the window's Cancel; with no window manager the focus is set by hand.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape || true
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "the game did not end when its window was closed; stopping it"
  kill "$app_pid"
fi
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "package test passed"
