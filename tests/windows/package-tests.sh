#!/usr/bin/env bash
# Installs, plays and removes the Windows packages under Wine: the installer
# silently for all users (the files, the Start-menu shortcut as the shell
# reads it, the Apps & features entry), the program started the way its
# shortcut starts it playing one turn from the shipped word list, a second
# install over the first, the silent uninstall leaving nothing of its own and
# nothing of the user's taken; a per-user install with the desktop shortcut;
# the installer's pages in Japanese and in English; the teacher's window from
# its Start-menu entry, and a list saved there played; the portable zip unpacked
# into a folder whose path has a space and Japanese in it.
#
#   bash tests/windows/package-tests.sh SETUP_EXE PORTABLE_ZIP PROBE_EXE
#
# Needs what wine-tests.sh needs, and unzip. Prints one PASS or FAIL line a
# case and "N passed, N failed" last; exits 1 when a case failed.
# YORVEX_WINE_KEEP=1 keeps the temporary folder.
set -uo pipefail

if (($# != 3)); then
  echo "usage: $0 SETUP_EXE PORTABLE_ZIP PROBE_EXE" >&2
  exit 2
fi
setup=$(realpath "$1")
zip=$(realpath "$2")
probe_exe=$(realpath "$3")
here=$(dirname "$(realpath "$0")")

# shellcheck source=tests/windows/lib.sh
source "$here/lib.sh"
# $version: the version record that the Windows build was made with.
# shellcheck source=/dev/null
source "$repo_root/build/windows/packaging/version.sh"
start_wine

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
shortcut_name="もじつぎ.lnk"
# What the installer puts into its folder, the uninstaller last.
installed_files="aaa.dat CC-BY-SA-3.0.txt LICENSE-wordlist.txt LICENSE.txt SCOWL-COPYRIGHT.txt Uninstall.exe wordlist-example.csv yorvex-teacher.exe yorvex-wordlist.exe Yorvex.exe"
teacher_shortcut_name="もじつぎ 単語リスト.lnk"
teacher_title="もじつぎ 単語リスト"

# A Windows environment variable of the prefix, e.g. %APPDATA%.
win_env() {
  timeout 30 wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}
unix_path() {
  timeout 30 winepath -u "$1" 2>/dev/null
}

# Runs a program of the prefix and waits for it and everything it started
# (an uninstaller goes on in a copy of itself) to end.
run_and_wait() { # exe args...
  timeout 120 wine "$@" >>"$tmp/run.log" 2>&1
  local status=$?
  timeout 120 wineserver -w
  return $status
}

# Every file of drive C and every registry key, one a line, for comparing
# before and after. Wine's own changing keys and the uninstaller's copy of
# itself in the temporary folder, which Windows removes at the next start as
# well, are left out.
snapshot() { # file
  timeout 60 wineserver -w
  {
    (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp/~nsu*' -prune -o -print) | sed 's/^/file /'
    cat "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | sed -n 's/^\(\[.*\]\) [0-9]*$/key \1/p' |
      grep -v 'NetworkCards\|Perflib\|DynDaylight'
  } | sort >"$1"
}

# Keys or files of ours: the registry files escape the Japanese name, the
# ASCII one is in every key and path the installer writes.
traces() {
  grep -il 'yorvex' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp/~nsu*' -prune -o \( -iname '*yorvex*' -o -name "$shortcut_name" \) -print)
}

uninstall_entries() { # -> "ROOT\\NAME" of entries named like ours
  local root key
  for root in HKLM HKCU; do
    while IFS= read -r key; do
      key=${key%$'\r'}
      [[ -n $key ]] || continue
      if probe regvalues "$root" "$uninstall_key\\$key" | grep -q '^DisplayName=もじつぎ'; then
        echo "$root\\$key"
      fi
    done < <(probe regkeys "$root" "$uninstall_key")
  done
}

# The installed files, the shortcut and the uninstall entry.
check_installed() { # ROOT folder-windows-path shortcut-windows-path
  local root=$1 folder=$2 link=$3 dir
  dir=$(unix_path "$folder")
  expect_eq "files in $folder" "$installed_files" "$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | LC_ALL=C sort -f | tr '\n' ' ' | sed 's/ $//')"
  cmp -s "$dir/aaa.dat" "$repo_root/data/aaa.dat" || fail "the installed aaa.dat is not the shipped one"
  local shortcut
  shortcut=$(probe link "$link" | tr -d '\r')
  expect_eq "shortcut $link" "target=$folder\\Yorvex.exe|workdir=$folder|args=|icon=$folder\\Yorvex.exe,0" \
    "$(tr '\n' '|' <<<"$shortcut" | sed 's/|$//')"
  local values
  values=$(probe regvalues "$root" "$uninstall_key\\Yorvex" | tr -d '\r')
  local line
  while IFS= read -r line; do
    grep -qxF "$line" <<<"$values" || fail "uninstall entry lacks [$line]"
  done <<EOF
DisplayName=もじつぎ (Yorvex)
DisplayVersion=$version
Publisher=Yorvex Project
DisplayIcon=$folder\\Yorvex.exe,0
InstallLocation=$folder
UninstallString="$folder\\Uninstall.exe" /$([[ $root == HKLM ]] && echo AllUsers || echo CurrentUser)
QuietUninstallString="$folder\\Uninstall.exe" /$([[ $root == HKLM ]] && echo AllUsers || echo CurrentUser) /S
EOF
  # The size in KB, as the folder holds it.
  local size expected
  size=$(sed -n 's/^EstimatedSize=//p' <<<"$values")
  expected=$(($(cat "$dir"/* | wc -c) / 1024))
  if [[ -z $size ]] || ((size < expected - 16 || size > expected + 16)); then
    fail "EstimatedSize [$size] KB, the folder holds $expected KB"
  fi
}

# Starts Yorvex.exe by its shortcut (through the shell, as a click does) or
# in a folder, waits for its window, plays one turn with a word of the shipped
# list and checks the answer against that list.
play_one_turn() { # what
  if ! probe wait "$game_title" 30000; then
    fail "$1: the main window did not appear"
    return
  fi
  click_at_title
  local initial word pc next
  initial=$(text_of $id_next)
  # A word of the shipped list with that initial: the first in the file.
  word=$(iconv -f CP932 -t UTF-8 "$repo_root/data/aaa.dat" | tr -d '\r' |
    awk -v i="$initial" 'substr($1, 1, 1) == i && $1 ~ /^[a-z]+$/ && length($1) > 3 { print $1; exit }')
  if [[ -z $word ]]; then
    fail "$1: no word with the initial [$initial] in the shipped list"
    return
  fi
  click_control $id_you
  wine_type_text "$word"
  click_control $id_decide
  expect_text "$1: score after [$word]" 1 $id_score
  pc=$(text_of $id_pc)
  if [[ ${pc:0:1} != "${word: -1}" ]]; then
    fail "$1: the answer [$pc] to [$word] does not begin with [${word: -1}]"
  elif ! iconv -f CP932 -t UTF-8 "$repo_root/data/aaa.dat" | tr -d '\r' | awk -v w="$pc" '$1 == w { found = 1 } END { exit !found }'; then
    fail "$1: the answer [$pc] is not in the shipped list"
  fi
  next=$(text_of $id_next)
  expect_eq "$1: next initial" "${pc: -1}" "$next"
  click_control $id_translate
  local meaning
  meaning=$(text_of $id_meaning)
  case $meaning in
    ""|その単語はありません*) fail "$1: no meaning of [$word] from the list: [$meaning]" ;;
  esac
  probe syscmd "$game_title" 0xF060 # SC_CLOSE
  probe gone "$game_title" 10000 || fail "$1: the window did not close"
  timeout 60 wineserver -w
}

# The teacher's window, made the active window of Wine's desktop by a click
# on the margin of its panel (above the client area is its menu bar), so that
# keys go to it.
teacher_window_ready() { # what
  if ! probe wait "$teacher_title" 30000; then
    fail "$1: the window $teacher_title did not appear"
    return 1
  fi
  local l t r b
  read -r l t r b <<<"$(rect_of "$teacher_title" 0)"
  xdotool mousemove $((l + 3)) $((b - 3)) click 1
  sleep 0.5
}

close_teacher() {
  probe syscmd "$teacher_title" 0xF060 # SC_CLOSE
  probe gone "$teacher_title" 10000 || fail "the teacher's window did not close"
  timeout 60 wineserver -w
}

# --- cases -------------------------------------------------------------------
# One prefix for the all-users cases, in order.
before=$tmp/before.txt
snapshot "$before"
programs=$(win_env ProgramFiles)
common_menu=$(win_env ProgramData)'\Microsoft\Windows\Start Menu\Programs'

case_silent_install() {
  run_and_wait "$setup" /S || fail "the installer exited with status $?"
  check_installed HKLM "$programs\\Yorvex" "$common_menu\\$shortcut_name"
  [[ ! -e $(unix_path "$(win_env USERPROFILE)\\Desktop\\$shortcut_name") ]] || fail "a desktop shortcut without /Desktop"
}

case_shortcut_plays() {
  # start.exe opens the shortcut through the shell, with its working folder.
  timeout 30 wine start /unix "$(unix_path "$common_menu\\$shortcut_name")" >>"$tmp/run.log" 2>&1
  play_one_turn "by the shortcut"
}

# The Start-menu entry もじつぎ 単語リスト starts the teacher's window; the
# sheets' types offer it in Explorer's "Open with".
case_teacher_start_menu() {
  local folder="$programs\\Yorvex" link
  link="$common_menu\\$teacher_shortcut_name"
  expect_eq "shortcut $link" "target=$folder\\yorvex-teacher.exe|workdir=$folder" \
    "$(probe link "$link" | tr -d '\r' | head -2 | tr '\n' '|' | sed 's/|$//')"
  expect_eq "the teacher's open command" "=\"$folder\\yorvex-teacher.exe\" \"%1\"" \
    "$(probe regvalues HKLM 'Software\Classes\Applications\yorvex-teacher.exe\shell\open\command' | tr -d '\r')"
  local ext
  for ext in .csv .tsv .xlsx .ods; do
    probe regkeys HKLM "Software\\Classes\\$ext\\OpenWithList" | tr -d '\r' | grep -qx 'yorvex-teacher.exe' ||
      fail "$ext does not offer yorvex-teacher.exe in Open with"
  done
  timeout 30 wine start /unix "$(unix_path "$link")" >>"$tmp/run.log" 2>&1
  teacher_window_ready "by the Start menu" && close_teacher
}

# A list saved in the installed teacher's window, by keys, lands in the
# user's folder and plays: "that" is answered with the sheet's first t-word.
case_teacher_list_plays() {
  local folder="$programs\\Yorvex" lists
  lists=$(unix_path "$(win_env APPDATA)\\yorvex\\lists")
  (timeout 300 wine "$folder\\yorvex-teacher.exe" "$folder\\wordlist-example.csv" >>"$tmp/run.log" 2>&1 &)
  teacher_window_ready "with the example sheet" || return
  # A sheet opened puts the keyboard in the name box; saving, on the button
  # このリストで遊ぶ.
  wine_type_text "class 5"
  wine_keys Return
  local waited
  for waited in 1 2 3 4 5 6 7 8 9 10; do
    [[ -f "$lists/class 5/aaa.dat" ]] && break
    sleep 0.5
  done
  if [[ ! -f "$lists/class 5/aaa.dat" ]]; then
    screenshot "$tmp/teacher-not-saved.png"
    cp "$tmp/teacher-not-saved.png" "${YORVEX_WINE_SHOTS:-$tmp}/" 2>/dev/null
    fail "no list saved in $lists/class 5 (screenshot: teacher-not-saved.png)"
    close_teacher
    return
  fi
  [[ ! -e "$(unix_path "$folder")/class 5" ]] || fail "a list was written into the install folder"
  wine_keys space
  if ! probe wait "$game_title" 30000; then
    fail "このリストで遊ぶ started no game"
  else
    click_at_title
    click_control $id_you
    wine_type_text that
    click_control $id_decide
    expect_text "the saved list's answer to [that]" teacher $id_pc
    probe syscmd "$game_title" 0xF060 # SC_CLOSE
    probe gone "$game_title" 10000 || fail "the game did not close"
  fi
  # ショートカットを作る by its letter (K; C in English): a Start-menu link
  # whose working folder is the list's, which plays the list too.
  teacher_window_ready "after the game" || return
  wine_keys alt+k alt+c
  local link link_unix list_folder
  link="$(win_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\もじつぎ - class 5.lnk"
  link_unix=$(unix_path "$link")
  list_folder="$(win_env APPDATA)\\yorvex\\lists\\class 5"
  for waited in 1 2 3 4 5 6 7 8 9 10; do
    [[ -f $link_unix ]] && break
    sleep 0.5
  done
  if [[ ! -f $link_unix ]]; then
    fail "ショートカットを作る made no $link"
  else
    expect_eq "the list's shortcut" "target=$folder\\Yorvex.exe|workdir=$list_folder" \
      "$(probe link "$link" | tr -d '\r' | head -2 | tr '\n' '|' | sed 's/|$//')"
    timeout 30 wine start /unix "$link_unix" >>"$tmp/run.log" 2>&1
    if ! probe wait "$game_title" 30000; then
      fail "the list's shortcut started no game"
    else
      click_at_title
      click_control $id_you
      wine_type_text that
      click_control $id_decide
      expect_text "the answer to [that] by the list's shortcut" teacher $id_pc
      probe syscmd "$game_title" 0xF060 # SC_CLOSE
      probe gone "$game_title" 10000 || fail "the game did not close"
    fi
  fi
  close_teacher
  # The user's own lists and links are left by the uninstaller; this test's go here.
  rm -rf "$(dirname "$lists")" "$link_unix"
}

case_install_again() {
  run_and_wait "$setup" /S || fail "the second install exited with status $?"
  expect_eq "uninstall entries after two installs" 'HKLM\Yorvex' "$(uninstall_entries | tr -d '\r' | tr '\n' ' ' | sed 's/ $//')"
  check_installed HKLM "$programs\\Yorvex" "$common_menu\\$shortcut_name"
}

case_silent_uninstall() {
  local dir mine
  dir=$(unix_path "$programs\\Yorvex")
  # A file of the user's own in the folder stays, and so does the folder.
  mine="$dir/my notes.txt"
  echo "mine" >"$mine"
  run_and_wait "$(win_env ProgramFiles)\\Yorvex\\Uninstall.exe" /AllUsers /S || fail "the uninstaller exited with status $?"
  expect_eq "left in the folder" "my notes.txt" "$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | tr '\n' ' ' | sed 's/ $//')"
  rm -f "$mine"
  rmdir "$dir" 2>/dev/null
  local left after=$tmp/after.txt
  left=$(traces)
  [[ -z $left ]] || fail "left after uninstalling: $(tr '\n' ' ' <<<"$left")"
  snapshot "$after"
  local gone
  gone=$(comm -23 "$before" "$after")
  [[ -z $gone ]] || fail "gone after installing and uninstalling: $(head -5 <<<"$gone" | tr '\n' ' ')"
}

# Per-user, with the desktop shortcut; the uninstaller found by its entry.
case_current_user() {
  local folder menu desktop
  folder=$(win_env LOCALAPPDATA)'\Programs\Yorvex'
  menu=$(win_env APPDATA)'\Microsoft\Windows\Start Menu\Programs'
  desktop=$(win_env USERPROFILE)'\Desktop'
  run_and_wait "$setup" /S /CurrentUser /Desktop || fail "the per-user install exited with status $?"
  check_installed HKCU "$folder" "$menu\\$shortcut_name"
  expect_eq "desktop shortcut" "target=$folder\\Yorvex.exe|workdir=$folder" \
    "$(probe link "$desktop\\$shortcut_name" | tr -d '\r' | head -2 | tr '\n' '|' | sed 's/|$//')"
  expect_eq "uninstall entries" 'HKCU\Yorvex' "$(uninstall_entries | tr -d '\r' | tr '\n' ' ' | sed 's/ $//')"
  local quiet
  quiet=$(probe regvalues HKCU "$uninstall_key\\Yorvex" | tr -d '\r' | sed -n 's/^QuietUninstallString=//p')
  # "C:\...\Uninstall.exe" /CurrentUser /S
  local exe=${quiet#\"}
  exe=${exe%%\"*}
  run_and_wait "$exe" /CurrentUser /S || fail "the per-user uninstaller exited with status $?"
  local left
  left=$(traces)
  [[ -z $left ]] || fail "left after the per-user uninstall: $(tr '\n' ' ' <<<"$left")"
}

# The installer's first page, the licence, in the system's language: Japanese
# on a Japanese system, English on any other; our licence and the word list's.
case_installer_pages() {
  local lang title agree pid text
  # The page's caption is the installer's name and a space.
  while IFS='|' read -r lang title agree; do
    LC_ALL=$lang LANG=$lang wine "$setup" >>"$tmp/run.log" 2>&1 &
    pid=$!
    # Wine now and then never maps a program's first window when another has
    # just ended; a second start, after ending every Wine process, shows it.
    if ! probe wait "$title" 30000 2>/dev/null; then
      echo "    $lang: no installer window after 30 s; starting it once more" >&2
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      timeout 60 wineserver -k 2>/dev/null || true
      timeout 60 wineserver -w || true
      LC_ALL=$lang LANG=$lang wine "$setup" >>"$tmp/run.log" 2>&1 &
      pid=$!
    fi
    if probe wait "$title" 30000 2>/dev/null; then
      expect_eq "$lang: the licence page's button" "$agree" "$(probe text "$title" 1)"
      text=$(probe text "$title" 1000)
      local part
      for part in "MIT License" "Creative Commons Attribution-ShareAlike 3.0" "SCOWL"; do
        [[ $text == *"$part"* ]] || fail "$lang: the licence page lacks [$part]"
      done
    else
      fail "$lang: no installer window [$title]"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    timeout 60 wineserver -w
  done <<'EOF'
ja_JP.UTF-8|もじつぎ セットアップ |同意する(&A)
en_US.UTF-8|Mojitsugi (Yorvex) Setup |I &Agree
EOF
}

case_portable_zip() {
  local dir="$tmp/My Games/もじつぎ ゲーム"
  mkdir -p "$dir"
  unzip -q "$zip" -d "$dir" || { fail "unzip failed"; return; }
  local file
  for file in Yorvex.exe yorvex-wordlist.exe yorvex-teacher.exe wordlist-example.csv aaa.dat README.txt LICENSE.txt LICENSE-wordlist.txt; do
    [[ -f $dir/$file ]] || fail "the zip lacks $file"
  done
  # The teacher's converter makes a list from the example sheet beside it,
  # which the game's loader reads back: its summary ends with the file written.
  local status=0
  (cd "$dir" && timeout 60 wine ./yorvex-wordlist.exe -o teacher.dat wordlist-example.csv \
    </dev/null >"$tmp/wordlist.log" 2>&1) || status=$?
  expect_eq "yorvex-wordlist exit status" 0 "$status"
  [[ -s $dir/teacher.dat ]] || fail "yorvex-wordlist wrote no teacher.dat"
  rm -f "$dir/teacher.dat"
  # An Excel workbook as LibreOffice saves it, a title above its header, in
  # the zip's folder with its Japanese name: the same list as on Linux.
  cp tests/wordlist/data/title-row.xlsx "$dir/単語テスト.xlsx"
  status=0
  (cd "$dir" && timeout 60 wine ./yorvex-wordlist.exe -o teacher.dat 単語テスト.xlsx \
    </dev/null >"$tmp/wordlist-xlsx.log" 2>&1) || status=$?
  expect_eq "yorvex-wordlist exit status for an .xlsx" 0 "$status"
  expect_eq "the list from the .xlsx" "$(printf 'moon 名詞 月\r\nsun 名詞 太陽\r\n' | iconv -f UTF-8 -t CP932 | od -An -tx1)" \
    "$(od -An -tx1 "$dir/teacher.dat" 2>/dev/null)"
  grep -q "the row above the header read as a title and skipped" "$tmp/wordlist-xlsx.log" ||
    fail "yorvex-wordlist did not say it skipped the title row: $(tail -5 "$tmp/wordlist-xlsx.log")"
  # A folder given as the sheet: a clear error and exit status 2, no crash.
  status=0
  (cd "$dir" && timeout 60 wine ./yorvex-wordlist.exe -o folder.dat . </dev/null >"$tmp/wordlist-folder.log" 2>&1) ||
    status=$?
  expect_eq "yorvex-wordlist exit status for a folder" 2 "$status"
  grep -q "is a folder" "$tmp/wordlist-folder.log" || fail "no clear error for a folder: $(tail -3 "$tmp/wordlist-folder.log")"
  rm -f "$dir/teacher.dat" "$dir/単語テスト.xlsx"
  # Notepad's texts: UTF-8 with a byte order mark, CR LF line ends.
  [[ $(head -c 3 "$dir/README.txt" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "README.txt has no byte order mark"
  if (($(grep -c $'\r$' "$dir/README.txt") != $(wc -l <"$dir/README.txt"))); then
    fail "README.txt has lines without CR LF"
  fi
  # Double-clicked, a program starts in its own folder.
  (cd "$dir" && timeout 120 wine ./Yorvex.exe >>"$tmp/run.log" 2>&1) &
  play_one_turn "from the zip in [$dir]"
}

run_cases silent_install shortcut_plays teacher_start_menu teacher_list_plays install_again silent_uninstall current_user installer_pages portable_zip
