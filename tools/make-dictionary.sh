#!/usr/bin/env bash
# Rebuilds data/aaa.dat from the Debian packages it is made of (word lists,
# word frequencies, parts of speech, the two FreeDict dictionaries) and our
# own tables, installing the packages first when they are missing. Neither
# the game nor the normal tests need them.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(scowl pocketsphinx-en-us festlex-poslex dict-freedict-eng-jpn dict-freedict-jpn-eng python3)
bash tools/install-packages.sh "${packages[@]}"

exec python3 tools/make-dictionary.py "$@"
