#!/usr/bin/env bash
# Rebuilds data/aaa.dat from the Debian packages scowl and
# dict-freedict-eng-jpn, installing them first when they are missing.
# Neither the game nor the normal tests need them.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(scowl dict-freedict-eng-jpn python3)
bash tools/install-packages.sh "${packages[@]}"

exec python3 tools/make_dictionary.py "$@"
