#!/usr/bin/env bash
# Makes the test sheets of tests/wordlist/data: each CSV there saved by
# LibreOffice as .xlsx and .ods, as a teacher's office suite saves them.
# The results are committed; only this script needs LibreOffice.
#
#   bash tools/make-sheet-data.sh
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

install_packages libreoffice-calc-nogui

data=tests/wordlist/data
profile=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$profile" "$out"' EXIT
# Comma-separated, quotes ", UTF-8 (76), from the first line.
csv_filter='CSV:44,34,76,1'
for format in xlsx ods; do
  soffice -env:UserInstallation="file://$profile" --headless --infilter="$csv_filter" \
    --convert-to "$format" --outdir "$out" "$data"/*.csv >/dev/null
done
for csv in "$data"/*.csv; do
  name=$(basename "$csv" .csv)
  for format in xlsx ods; do
    [[ -s $out/$name.$format ]] || { echo "make-sheet-data: LibreOffice wrote no $name.$format" >&2; exit 1; }
    cp "$out/$name.$format" "$data/$name.$format"
  done
done
echo "make-sheet-data: $(ls "$data"/*.xlsx "$data"/*.ods | wc -l) sheets in $data"
