#!/usr/bin/env bash
# Rebuilds data/aaa.dat from the Debian packages it is made of (word lists,
# word frequencies, parts of speech, the two FreeDict dictionaries) and our
# own tables, installing the packages first when they are missing. Neither
# the game nor the normal tests need them.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

packages=(scowl pocketsphinx-en-us festlex-poslex dict-freedict-eng-jpn dict-freedict-jpn-eng python3)
install_packages "${packages[@]}"

exec python3 tools/make-dictionary.py "$@"
