#!/usr/bin/env bash
# Writes docs/teacher-screenshot.png: the teacher's window (yorvex-teacher) in
# Japanese on a private Xvfb, with the example sheet and one row of it that
# cannot be used, and a list "3年2組 第5課" saved before, whose name is typed.
#
#   bash tools/teacher-screenshot.sh [BUILD_FOLDER]   (default: the release preset, built here)
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

if (($# > 0)); then
  build_dir=$1
else
  setup_deps
  build_preset release
  build_dir=$repo_root/build/release
fi

work_dir=$(mktemp -d)
on_exit rm -rf "$work_dir"
# The example sheet with a row a teacher often writes: two words in one cell.
sheet="$work_dir/第5課.csv"
cp docs/wordlist-example.csv "$sheet"
printf 'ice cream,アイスクリーム,名詞\n' >>"$sheet"
export XDG_DATA_HOME=$work_dir/data
list_dir="$XDG_DATA_HOME/yorvex/lists/3年2組 第5課"
mkdir -p "$list_dir"
"$build_dir/wordlist/yorvex-wordlist" -o "$list_dir/aaa.dat" docs/wordlist-example.csv >/dev/null

start_xvfb 1280x900x24
xdpyinfo >/dev/null || { echo "the Xvfb display $DISPLAY does not answer" >&2; exit 1; }
LANG=ja_JP.UTF-8 "$build_dir/app/yorvex-teacher" "$sheet" >"$work_dir/teacher.log" 2>&1 &
teacher_pid=$!
on_exit stop_process "$teacher_pid"
if ! window=$(wait_for_window --pid "$teacher_pid" "もじつぎ 単語リスト"); then
  cat "$work_dir/teacher.log" >&2
  exit 1
fi
# The list's name typed in its box, as a teacher updating it would.
send_keys "$window" alt+n
type_text "$window" "3年2組 第5課"
sleep 0.5
mkdir -p docs
import -window "$window" docs/teacher-screenshot.png
close_game "$window" "$teacher_pid"
echo "wrote docs/teacher-screenshot.png"
