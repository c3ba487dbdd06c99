#!/usr/bin/env bash
# The Windows build's tests: installs what they need, cross-builds Yorvex.exe
# and the probe (tools/build-windows.sh, wxWidgets from its cache when built
# before), then plays the program under Wine (tests/windows/wine-tests.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(wine wine64 xvfb xdotool imagemagick fonts-noto-cjk x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

bash tools/build-windows.sh

start=$(date +%s)
status=0
exe=$(find build/windows -name Yorvex.exe -not -path '*/CMakeFiles/*' -print -quit)
if [[ -z $exe ]]; then
  echo "run.sh: the windows build made no Yorvex.exe" >&2
  exit 1
fi
bash tests/windows/wine-tests.sh "$exe" build/windows/tests/windows/yorvex-probe.exe || status=$?
echo "wine tests: $(($(date +%s) - start)) s"
exit $status
