#!/usr/bin/env bash
# The Windows build's tests: installs what they need, cross-builds Yorvex.exe,
# its installer, its zip and the probe (tools/build-windows.sh, wxWidgets from
# its cache when built before), then plays the program under Wine
# (tests/windows/wine-tests.sh) and installs, plays and removes the packages
# (tests/windows/package-tests.sh).
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/../../tools/lib.sh"
cd "$repo_root"

# fonts-wine: Wine's own Tahoma and Marlett, the fonts of the system's texts.
packages=(wine wine64 fonts-wine xvfb xdotool imagemagick fonts-noto-cjk x11-utils python3 unzip)
install_packages "${packages[@]}"

bash tools/build-windows.sh

status=0
# Each suite ends with "N passed, N failed"; the run ends with one such line
# for both, so that its last line counts every case.
results=$(mktemp)
on_exit rm -f "$results"
run_suite() { # NAME COMMAND...
  local name=$1 start
  shift
  start=$(date +%s)
  "$@" | tee -a "$results" || status=1
  echo "$name: $(($(date +%s) - start)) s"
}

exe=$(find build/windows -name Yorvex.exe -not -path '*/CMakeFiles/*' -print -quit)
if [[ -z $exe ]]; then
  echo "run.sh: the windows build made no Yorvex.exe" >&2
  exit 1
fi
run_suite "wine tests" bash tests/windows/wine-tests.sh "$exe" build/windows/tests/windows/yorvex-probe.exe

# The installer and the zip that the build script made next to Yorvex.exe.
setup=$(find "$(dirname "$exe")" -maxdepth 1 -name 'Yorvex-*-setup.exe' -print -quit)
zip=$(find "$(dirname "$exe")" -maxdepth 1 -name 'Yorvex-*-portable.zip' -print -quit)
if [[ -z $setup || -z $zip ]]; then
  echo "run.sh: the windows build made no installer or no zip" >&2
  exit 1
fi
run_suite "package tests" bash tests/windows/package-tests.sh "$setup" "$zip" build/windows/tests/windows/yorvex-probe.exe

awk '/^[0-9]+ passed, [0-9]+ failed$/ { p += $1; f += $3 } END { printf "%d passed, %d failed\n", p, f }' "$results"
exit $status
