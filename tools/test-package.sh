#!/usr/bin/env bash
# The Debian package as a user gets it: builds the source package and the
# binary packages once from a clean copy of the tree (dpkg-buildpackage),
# holds them to lintian (any error or warning fails), installs the package
# with apt-get, starts the installed game from its desktop entry's folder on a
# private Xvfb display and plays one turn from the installed word list, starts
# the installed yorvex-teacher on that display and closes it, runs
# the installed yorvex-wordlist on the example sheet, shows every installed
# manual page with man, and purges the package, which must leave nothing of
# its own behind but the files a user made with it.
#
# Needs root or sudo, since it installs the package for real. The packages
# stay in build/package/.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

package=yorvex
out_dir=$repo_root/build/package
src_dir=$out_dir/$package

fail() {
  echo "package test failed: $*" >&2
  exit 1
}

setup_deps

echo "== package: a clean copy of the source in $src_dir"
# The build runs in a copy, so it never sees this tree's build folders and
# leaves its results beside the copy rather than beside the checkout.
rm -rf "$out_dir"
mkdir -p "$src_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked and new files, without ignored ones and those deleted meanwhile.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$src_dir"
else
  tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$src_dir"
fi

echo "== package: build dependencies (apt-get build-dep)"
(cd "$src_dir" && apt_get build-dep -y ./ >/dev/null)

echo "== package: dpkg-source -b, then dpkg-buildpackage -us -uc -b"
(cd "$out_dir" && dpkg-source -b "$package" >/dev/null)
(cd "$src_dir" && dpkg-buildpackage -us -uc -b -J"$build_jobs") >"$out_dir/build.log" 2>&1 ||
  { tail -50 "$out_dir/build.log"; fail "dpkg-buildpackage failed (log: $out_dir/build.log)"; }
shopt -s nullglob
debs=("$out_dir/${package}"_*.deb)
dbgsyms=("$out_dir/${package}"-dbgsym_*.deb)
dscs=("$out_dir/${package}"_*.dsc)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "expected one ${package}_*.deb in $out_dir, found ${#debs[@]}"
((${#dbgsyms[@]} == 1)) || fail "no ${package}-dbgsym package: the programs were not stripped by dh_strip"
deb=${debs[0]}
dpkg-deb --info "$deb" | sed -n '/ Package:/,$p'
# The build used Debian's hardening flags.
grep -q -- '-D_FORTIFY_SOURCE=2' "$out_dir/build.log" || fail "the compiler was not given Debian's hardening flags"

echo "== package: lintian"
# Info and pedantic notes are shown; an error or a warning fails.
status=0
lintian --display-level '>=pedantic' --fail-on error,warning "${dscs[0]}" "$deb" "${dbgsyms[0]}" \
  >"$out_dir/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$out_dir/lintian.log" || true
((status == 0)) || fail "lintian found errors or warnings"

work_dir=$(mktemp -d)
on_exit rm -rf "$work_dir"

echo "== package: apt-get install ./$(basename "$deb")"
on_exit remove_packages "$package"
# apt-get resolves the declared dependencies from the archive.
(cd "$out_dir" && apt_get install -y "./$(basename "$deb")" >/dev/null)
mapfile -t installed < <(dpkg -L "$package")

for program in $(printf '%s\n' "${installed[@]}" | grep '^/usr/games/'); do
  # Stripped (the symbols are in the -dbgsym package) and linked as Debian's
  # hardening asks: position-independent, relocations read-only at start.
  file "$program" | grep -q ', stripped' || fail "$program is not stripped"
  readelf -d "$program" | grep -q 'BIND_NOW' || fail "$program is not linked with -z now"
  readelf -h "$program" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
done
for entry in $(printf '%s\n' "${installed[@]}" | grep -E '^/usr/share/applications/.*\.desktop$'); do
  desktop-file-validate "$entry"
done
for entry in $(printf '%s\n' "${installed[@]}" | grep -E '^/usr/share/metainfo/.*\.xml$'); do
  appstreamcli validate --no-net "$entry" >/dev/null || appstreamcli validate --no-net "$entry"
done
# The game's own entry, named by its application id.
desktop=/usr/share/applications/io.github.yorvex.yorvex.desktop
[[ -f $desktop ]] || fail "no desktop entry $desktop"
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
game_dir=$(sed -n 's/^Path=//p' "$desktop")
[[ $exec_cmd == /usr/games/* ]] || fail "the desktop entry's Exec=$exec_cmd is not a game in /usr/games"
printf '%s\n' "${installed[@]}" | grep -qxF "$exec_cmd" || fail "Exec=$exec_cmd is not a file of the package"
word_list=$game_dir/aaa.dat
printf '%s\n' "${installed[@]}" | grep -qxF "$word_list" || fail "the desktop entry's Path=$game_dir holds no aaa.dat of the package"

echo "== package: manual pages"
# Every installed program has its page in English and in Japanese, and man shows each.
for program in $(printf '%s\n' "${installed[@]}" | sed -n 's|^/usr/games/\(.*\)|\1|p'); do
  for page in "/usr/share/man/man6/$program.6.gz" "/usr/share/man/ja/man6/$program.6.gz"; do
    printf '%s\n' "${installed[@]}" | grep -qxF "$page" || fail "no manual page $page for /usr/games/$program"
  done
done
for page in $(printf '%s\n' "${installed[@]}" | grep -E '^/usr/share/man/.*\.[1-9]\.gz$'); do
  name=$(basename "$page" .6.gz)
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")
  grep -qE "^ +$name +- " <<<"$shown" || fail "man -l $page does not show the name line of $name"
  echo "$page: $(grep -cv '^$' <<<"$shown") lines"
done

echo "== package: the installed yorvex-wordlist on the example sheet"
cp /usr/share/doc/$package/wordlist-example.csv "$work_dir/"
status=0
/usr/games/yorvex-wordlist --with-shipped "$work_dir/wordlist-example.csv" >"$work_dir/wordlist.log" 2>&1 || status=$?
cat "$work_dir/wordlist.log"
((status == 0)) || fail "yorvex-wordlist ended with $status"
first_word=$(sed -n 2p "$work_dir/wordlist-example.csv" | cut -d, -f1)
[[ -f "$work_dir/aaa.dat" ]] || fail "yorvex-wordlist wrote no aaa.dat"
iconv -f CP932 -t UTF-8 "$work_dir/aaa.dat" | tr -d '\r' | awk -v w="$first_word" '$1 == w { found = 1 } END { exit !found }' ||
  fail "the aaa.dat written holds no \"$first_word\" from the sheet"

echo "== package: one turn of $exec_cmd in $game_dir on Xvfb"
# The word and the reply come from the installed list: the computer's first
# word is "start", so the player's word begins with "t"; the computer answers,
# for the player's last letter, with the word that stands last in the file.
records() { iconv -f CP932 -t UTF-8 "$word_list" | tr -d '\r' | awk 'NF >= 3 && $1 ~ /^[a-z]+$/ { print $1 }'; }
word=$(records | awk '!w && /^t/ && length($0) > 3 && substr($0, length($0)) != "t" { w = $0 } END { print w }')
[[ -n $word ]] || fail "no word to play in $word_list"
expected=$(records | awk -v l="${word: -1}" 'substr($0, 1, 1) == l { last = $0 } END { print last }')
[[ -n $expected ]] || fail "no reply to $word in $word_list"
echo "playing \"$word\", expecting \"$expected\""

start_xvfb 1024x768x24
(cd "$game_dir" && exec "$exec_cmd") >"$work_dir/game.log" 2>&1 &
game_pid=$!
on_exit stop_process "$game_pid"
if ! window=$(wait_for_window --pid "$game_pid" "$game_title"); then
  cat "$work_dir/game.log"
  fail "the installed game showed no window"
fi

# OK has the focus; Tab twice is the box YOU, four more the button 決定.
# From there three back is the box PC, whose text Tab selects for copying.
box_text() { # the number of Shift+Tab from 決定
  local back=() i
  for ((i = 0; i < $1; i++)); do back+=(shift+Tab); done
  printf '' | xclip -selection clipboard
  send_keys "$window" "${back[@]}" ctrl+c
  sleep 0.2
  xclip -selection clipboard -o 2>/dev/null || true
  for ((i = 0; i < $1; i++)); do send_keys "$window" Tab; done
}
send_keys "$window" Tab Tab
type_text "$window" "$word"
send_keys "$window" Tab Tab Tab Tab space
sleep 0.3
reply=$(box_text 3)
score=$(box_text 1)
import -window root "$out_dir/turn.png"
echo "reply \"$reply\", score \"$score\" (screenshot: $out_dir/turn.png)"
[[ $reply == "$expected" ]] || fail "the computer answered \"$reply\" to \"$word\", not \"$expected\""
[[ $score == 1 ]] || fail "the score after one right word is \"$score\", not 1"
close_game "$window" "$game_pid" || fail "the game did not end when its window was closed"

echo "== package: the installed yorvex-teacher on Xvfb"
# Started as its desktop entry starts it, with the example sheet for %f, on
# this test's own display (start_xvfb exported DISPLAY; nothing between here
# and the program drops it), with a data folder of its own.
teacher_entry=/usr/share/applications/io.github.yorvex.teacher.desktop
[[ -f $teacher_entry ]] || fail "no desktop entry $teacher_entry"
teacher_cmd=$(sed -n 's/^Exec=//p' "$teacher_entry")
[[ $teacher_cmd == *" %f" ]] || fail "the teacher's entry Exec=$teacher_cmd takes no file (%f)"
teacher_cmd=${teacher_cmd% %f}
printf '%s\n' "${installed[@]}" | grep -qxF "$teacher_cmd" || fail "Exec=$teacher_cmd is not a file of the package"
if ! xdpyinfo >/dev/null 2>&1; then
  echo "DISPLAY=${DISPLAY-unset}" >&2
  fail "the test's X server does not answer, so no window can start"
fi
teacher_title="もじつぎ 単語リスト"
XDG_DATA_HOME=$work_dir/teacher-data "$teacher_cmd" "/usr/share/doc/$package/wordlist-example.csv" \
  >"$work_dir/teacher.log" 2>&1 &
teacher_pid=$!
on_exit stop_process "$teacher_pid"
if ! teacher_window=$(wait_for_window --pid "$teacher_pid" "$teacher_title"); then
  echo "DISPLAY=${DISPLAY-unset}; the program's output:" >&2
  cat "$work_dir/teacher.log" >&2
  xdpyinfo 2>&1 | head -3 >&2 || true
  fail "the installed yorvex-teacher showed no window \"$teacher_title\""
fi
sleep 0.5
import -window root "$out_dir/teacher.png"
echo "yorvex-teacher showed its window (screenshot: $out_dir/teacher.png)"
close_game "$teacher_window" "$teacher_pid" || fail "yorvex-teacher did not end when Esc closed its window"
[[ ! -e $work_dir/teacher-data/yorvex ]] || fail "yorvex-teacher wrote lists before anything was saved"

echo "== package: apt-get purge $package"
apt_get purge -y "$package" >/dev/null
left=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
[[ -z $left || $left == *not-installed ]] || fail "dpkg still has $package as \"$left\" after the purge"
for path in "${installed[@]}"; do
  if [[ -f $path || -L $path ]]; then fail "$path is left after the purge"; fi
done
for folder in /usr/share/yorvex /usr/share/doc/$package; do
  [[ ! -e $folder ]] || fail "$folder is left after the purge"
done
[[ -f "$work_dir/aaa.dat" ]] || fail "the purge removed the user's own aaa.dat"
echo "package test passed"
