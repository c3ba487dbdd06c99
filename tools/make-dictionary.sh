#!/usr/bin/env bash
# Rebuilds data/aaa.dat from the Debian packages scowl and
# dict-freedict-eng-jpn, installing them first when they are missing.
# Neither the game nor the normal tests need them.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(scowl dict-freedict-eng-jpn python3)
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

exec python3 tools/make_dictionary.py "$@"
