#!/usr/bin/env bash
# Rebuilds data/aaa.dat from the Debian packages it is made of (word lists,
# word frequencies, parts of speech, the common-use kanji, the two FreeDict
# dictionaries as candidates) and our own tables, installing the packages
# first when they are missing. Neither the game nor the normal tests need
# them. Options: python3 -m dictgen --help (run from tools/).
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

packages=(scowl pocketsphinx-en-us festlex-poslex kanjidic dict-freedict-eng-jpn dict-freedict-jpn-eng python3)
install_packages "${packages[@]}"

PYTHONPATH="$repo_root/tools${PYTHONPATH:+:$PYTHONPATH}" exec python3 -m dictgen "$@"
