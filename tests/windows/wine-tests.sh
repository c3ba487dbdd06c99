#!/usr/bin/env bash
# Plays Yorvex.exe under Wine on a private Xvfb with real key presses and
# mouse clicks, and checks what only the Windows build does: the real system
# menu with the About item, system command ids, Enter in the multi-line boxes,
# the colours of the labels, the minimised window and the drag icon, and the
# exit status. Also plays the example game through the window.
#
#   bash tests/windows/wine-tests.sh YORVEX_EXE PROBE_EXE
#
# Needs wine, Xvfb, xdotool and ImageMagick (tests/windows/run.sh installs
# them). Prints one PASS or FAIL line a case and "N passed, N failed" last;
# exits 1 when a case failed. YORVEX_WINE_KEEP=1 keeps the temporary folder.
set -uo pipefail

if (($# != 2)); then
  echo "usage: $0 YORVEX_EXE PROBE_EXE" >&2
  exit 2
fi
exe=$(realpath "$1")
probe_exe=$(realpath "$2")

here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/windows/lib.sh
source "$here/lib.sh"
start_wine

# --- helpers -----------------------------------------------------------------
# Starts Yorvex.exe in a fresh folder and waits for its window.
start_app() {
  rundir=$(mktemp -d "$tmp/run.XXXXXX")
  write_example_dictionary "$rundir"
  (cd "$rundir" && wine "$exe" >"$rundir/stdout" 2>"$rundir/stderr"; echo $? >"$rundir/exit") &
  app_pid=$!
  if ! probe wait "$game_title" 30000; then
    fail "the main window did not appear"
    return 1
  fi
  # Keyboard input goes to the active window of the virtual desktop.
  click_at_title
  return 0
}

# Waits for the program to end; prints its exit status, or "running".
wait_exit() {
  local limit=${1:-100}
  for _ in $(seq "$limit"); do
    if [[ -s $rundir/exit ]]; then
      wait "$app_pid" 2>/dev/null
      app_pid=
      cat "$rundir/exit"
      return 0
    fi
    sleep 0.1
  done
  echo running
}

stop_app() {
  if [[ -n $app_pid ]] && [[ ! -s $rundir/exit ]]; then
    probe syscmd "$game_title" 0xF060 >/dev/null 2>&1 # SC_CLOSE
    if [[ $(wait_exit 50) == running ]]; then
      kill "$app_pid" 2>/dev/null
      wait "$app_pid" 2>/dev/null
    fi
  fi
  app_pid=
}

# --- cases -------------------------------------------------------------------

# The example game: six turns with the six-word list, typed into the
# player's box and played with the decide button; every box checked after
# every turn.
case_example_game() {
  start_app || return
  local word pc next score high turn=0
  # word | computer | next initial | score | high score
  while IFS='|' read -r word pc next score high; do
    turn=$((turn + 1))
    click_control $id_you
    wine_type_text "$word"
    click_control $id_decide
    expect_text "turn $turn player's box" "" $id_you
    expect_text "turn $turn computer's box" "$pc" $id_pc
    expect_text "turn $turn next initial" "$next" $id_next
    expect_text "turn $turn score" "$score" $id_score
    expect_text "turn $turn high score" "$high" $id_highscore
    if ((turn == 2)); then
      click_control $id_translate
      expect_text "turn 2 meanings" "その単語はありません|卵" $id_meaning
    fi
    if ((turn == 4)); then
      expect_eq "log after turn 4" \
        "PC |  もじつぎしましょう|PC |  start|YOU|  tiger|PC |  rabbit|YOU|  toe|PC |  egg|YOU|  入力エラー～g～から始まる単語を入力してください|PC |  egg|YOU|  goat|PC |  topaz|" \
        "$(text_of $id_log)"
    fi
  done <<'EOF'
tiger|rabbit|t|1|1
toe|egg|g|2|2
apple|egg|g|0|2
goat|topaz|z|1|2
zoo|負けました|z|2|2
zest|tent|t|3|3
EOF
  expect_text "log after turn 6" "YOU|  zoo|PC |  負けました|YOU|  zest|PC |  tent|" $id_log
  click_control $id_translate
  expect_text "meanings after turn 6" "その単語はありません|テント" $id_meaning
  click_control $id_ok
  expect_eq "exit status after OK" 0 "$(wait_exit)"
}

# Alt+Space opens the window's real system menu (the platform's, with Move,
# Close and the rest), and its last item, ours, the About box.
case_system_menu_about() {
  start_app || return
  click_control $id_log
  wine_type_text "typed"
  local before
  before=$(text_of $id_log)
  local pass
  for pass in 1 2; do
    wine_keys alt+space
    local menu l t r b cy
    if ! menu=$(probe popup); then
      fail "pass $pass: Alt+Space opened no menu"
      wine_keys Escape
      break
    fi
    read -r l t r b <<<"$menu"
    read -r _ _ cy <<<"$(probe metrics)"
    # The platform's menu has its own five items, Close and ours; a menu of
    # the window's own making would hold only a few.
    if (((b - t) < 6 * cy)); then
      fail "pass $pass: the menu is $((b - t)) pixels high, too small for the system menu"
    fi
    # Ours is the last item. Its mnemonic A would pick Wine's own "&About
    # Wine" item, which stands before it; Up from the first item wraps to it.
    wine_keys Up Return
    if ! probe wait "$about_title" 5000; then
      fail "pass $pass: the About item opened no About box"
      wine_keys Escape
      break
    fi
    expect_eq "pass $pass: About box owner" "$game_title" "$(probe owner "$about_title")"
    expect_eq "pass $pass: main window disabled" 0 "$(probe enabled "$game_title")"
    expect_eq "pass $pass: focus in the About box" $id_ok "$(probe focus "$about_title")"
    wine_keys Return
    probe gone "$about_title" 5000 || fail "pass $pass: Enter did not close the About box"
    expect_eq "pass $pass: main window enabled again" 1 "$(probe enabled "$game_title")"
    expect_eq "pass $pass: main window still open" running "$(wait_exit 5)"
  done
  expect_text "log after the About box" "$before" $id_log
  wine_keys Escape
  expect_eq "exit status after Esc" 0 "$(wait_exit)"
}

# Every command id from 0x0010 to 0x001F opens the About box; the platform
# uses the four lowest bits itself. Ids beyond get the platform's handling.
case_system_command_ids() {
  start_app || return
  local id
  for id in 0x0010 0x0011 0x0012 0x0013 0x0014 0x0015 0x0016 0x0017 \
    0x0018 0x0019 0x001A 0x001B 0x001C 0x001D 0x001E 0x001F; do
    probe syscmd "$game_title" $id
    if probe wait "$about_title" 5000; then
      wine_keys Escape
      probe gone "$about_title" 5000 || fail "id $id: Esc did not close the About box"
    else
      fail "id $id opened no About box"
    fi
  done
  # Not About: 0x0020 is nobody's command, 0x0000 and 0x0100 neighbours.
  for id in 0x0000 0x0020 0x0100; do
    probe syscmd "$game_title" $id
    if probe wait "$about_title" 1000 2>/dev/null; then
      fail "id $id opened the About box"
      wine_keys Escape
    fi
  done
  expect_eq "main window after the ids" running "$(wait_exit 5)"
  probe syscmd "$game_title" 0xF060 # SC_CLOSE: the platform closes the window
  expect_eq "exit status after SC_CLOSE" 0 "$(wait_exit)"
}

# Enter in any edit box, the two multi-line boxes included, is the default
# button's OK: the window closes after the refresh, without a line break in
# the box. OK's refresh stops on a score that is no number.
case_enter_presses_ok() {
  local box
  for box in $id_meaning $id_log $id_you; do
    start_app || return
    click_control "$box"
    wine_type_text "abc"
    wine_keys Return
    local status
    status=$(wait_exit 50)
    if [[ $status == running ]]; then
      fail "box $box: Enter did not close the window (box now [$(text_of "$box")])"
      stop_app
    else
      expect_eq "box $box: exit status after Enter" 0 "$status"
    fi
  done
  start_app || return
  click_control $id_score
  wine_keys ctrl+a
  wine_type_text "abc"
  click_control $id_log
  wine_keys Return
  expect_eq "Enter with no number in the score box" running "$(wait_exit 20)"
  stop_app
}

# Labels light green on black through the colour handler; edit boxes and
# buttons keep the platform's colours; the About box is not black.
case_label_colours() {
  start_app || return
  local shot=$tmp/colours.png label rect
  screenshot "$shot"
  for label in YOU PC SCORE "HIGH SCORE" 意味 次の頭文字; do
    if ! rect=$(rect_of "$game_title" "=$label"); then
      fail "label $label not found"
      continue
    fi
    # Mostly black; the text in the full label colour, with its anti-aliased
    # edges blended over black; nothing of any other hue. Grey pixels may be
    # a neighbouring box's border, which the label's rectangle overlaps.
    local verdict
    verdict=$(pixels "$shot" "$rect" | awk -F, '
      { n++
        if ($1 == 0 && $2 == 0 && $3 == 0) black++
        else if ($1 == 100 && $2 == 255 && $3 == 100) full++
        else if ($1 == $2 && $2 == $3) grey++
        else if ($1 != $3 || $1 * 255 < $2 * 85 || $1 * 255 > $2 * 115) odd++ }
      END { printf "%d %d %d %d", n, black, full, odd }')
    local n black full odd
    read -r n black full odd <<<"$verdict"
    if ((n == 0 || full == 0 || odd > 0 || black * 2 < n)); then
      fail "label $label: $n pixels, $black black, $full in (100,255,100), $odd of another colour"
    fi
  done
  local window face
  window=$(probe syscolor 5) # COLOR_WINDOW
  face=$(probe syscolor 15)  # COLOR_BTNFACE
  local box
  for box in $id_you $id_pc $id_meaning $id_score $id_log $id_next $id_highscore; do
    expect_eq "box $box: commonest colour" "$window" "$(commonest "$shot" "$(rect_of "$game_title" "$box")")"
  done
  # Themed buttons need not use the classic face colour; what matters is
  # that the window's black brush is not behind them.
  local colour
  for box in $id_ok $id_cancel $id_decide $id_translate; do
    colour=$(commonest "$shot" "$(rect_of "$game_title" "$box")")
    if [[ $colour == 0,0,0 || $colour == 100,255,100 ]]; then
      fail "button $box: commonest colour $colour"
    fi
  done
  probe syscmd "$game_title" 0x0010
  if probe wait "$about_title" 5000; then
    sleep 0.5
    screenshot "$shot"
    expect_eq "About box background" "$face" "$(commonest "$shot" "$(rect_of "$about_title" 0)")"
    wine_keys Escape
  else
    fail "the About box did not open"
  fi
  wine_keys Escape
  expect_eq "exit status" 0 "$(wait_exit)"
}

# Minimised, the window is the platform's small title bar and its client area
# is empty, so the icon that the paint handler draws at ((0 - cx + 1) / 2,
# (0 - cy + 1) / 2) falls outside it; the window keeps answering, the drag
# icon is the window's icon (where Wine lets the query be seen from outside),
# and restoring brings back the same picture.
case_minimised() {
  start_app || return
  # The focus stays on OK: a blinking caret would differ between pictures.
  local before=$tmp/before.png after=$tmp/after.png client
  client=$(rect_of "$game_title" 0)
  screenshot "$before"
  probe show "$game_title" min
  sleep 1
  expect_eq "minimised" 1 "$(probe iconic "$game_title")"
  local l t r b
  read -r l t r b <<<"$(rect_of "$game_title" 0)"
  expect_eq "client area while minimised" "0x0" "$((r - l))x$((b - t))"
  local icon cx cy
  read -r cx cy _ <<<"$(probe metrics)"
  if ((drag_query_crosses)); then
    icon=$(probe dragicon "$game_title")
    expect_eq "drag icon" "${cx}x${cy} big" "$icon"
  fi
  probe show "$game_title" restore
  sleep 1
  expect_eq "restored" 0 "$(probe iconic "$game_title")"
  expect_eq "client area after restoring" "$client" "$(rect_of "$game_title" 0)"
  screenshot "$after"
  local diff
  diff=$(compare -metric AE -crop "$(awk '{ printf "%dx%d+%d+%d", $3 - $1, $4 - $2, $1, $2 }' <<<"$client")" \
    "$before" "$after" null: 2>&1)
  expect_eq "pixels that differ after restoring" 0 "$diff"
  if ((drag_query_crosses)); then
    icon=$(probe dragicon "$game_title")
    expect_eq "drag icon when not minimised" "${cx}x${cy} big" "$icon"
  fi
  probe syscmd "$game_title" 0xF060
  expect_eq "exit status" 0 "$(wait_exit)"
}

# Some Wine versions answer WM_QUERYDRAGICON sent from another process with
# null, whatever the window returns. A window of the probe's own that answers
# it tells whether the drag-icon query can be seen from outside here.
probe serve "yorvex probe" &
serve_pid=$!
drag_query_crosses=0
if probe wait "yorvex probe" 20000 && [[ $(probe dragicon "yorvex probe") != null ]]; then
  drag_query_crosses=1
else
  echo "note: WM_QUERYDRAGICON does not cross processes under this Wine; the drag-icon checks are left out"
fi
probe syscmd "yorvex probe" 0xF060 >/dev/null 2>&1
wait "$serve_pid" 2>/dev/null

# What the resource script put into the executable, read back through the
# platform's own version and resource functions.
case_executable_resources() {
  local file version resources line
  file=$(winepath -w "$exe")
  # Read twice at most: a failed read is told apart from a wrong record.
  version=$(probe version "$file" 2>"$tmp/probe.err" || { sleep 1; probe version "$file" 2>>"$tmp/probe.err"; })
  version=$(tr -d '\r' <<<"$version")
  [[ -n $version ]] || fail "version record unreadable: $(cat "$tmp/probe.err")"
  # exact lines of the version record
  while IFS= read -r line; do
    grep -qxF "$line" <<<"$version" || fail "version record lacks [$line]"
  done <<'EOF'
fixed FileVersion=1.0.0.1
fixed ProductVersion=1.0.0.1
fixed FileType=application
Translation=041103a4
FileVersion=1.0.0.1
ProductVersion=1.0.0.1
InternalName=Yorvex.exe
OriginalFilename=Yorvex.exe
EOF
  local name
  for name in CompanyName FileDescription LegalCopyright ProductName; do
    grep -q "^$name=." <<<"$version" || fail "version record lacks a value for $name"
  done
  resources=$(probe resources "$file" 2>"$tmp/probe.err" || { sleep 1; probe resources "$file" 2>>"$tmp/probe.err"; })
  resources=$(tr -d '\r' <<<"$resources")
  [[ -n $resources ]] || fail "resources unreadable: $(cat "$tmp/probe.err")"
  while IFS= read -r line; do
    grep -qF "$line" <<<"$resources" || fail "resources lack [$line]"
  done <<'EOF'
name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
PerMonitorV2
icon 16x16 16
icon 16x16 256
icon 32x32 16
icon 32x32 256
EOF
}

# The system menu's own item and ours read as Japanese: the About item's row
# holds real glyphs, not the empty boxes of a font without Japanese (see
# new_prefix in lib.sh). "Yorvex(A)..." alone draws ten distinct shapes, and
# the empty boxes one more: a row measured without the Japanese font gave
# "shapes=10 boxes=1", with it "shapes=16 boxes=0".
case_system_menu_japanese() {
  start_app || return
  wine_keys alt+space
  local menu l t r b cy verdict shot=$tmp/system-menu.png
  if ! menu=$(probe popup); then
    fail "Alt+Space opened no menu"
    return
  fi
  sleep 0.3
  screenshot "$shot"
  read -r l t r b <<<"$menu"
  read -r _ _ cy <<<"$(probe metrics)"
  # The last item's row, inside the menu's three-pixel frame.
  verdict=$(convert "$shot" -crop "$((r - l - 6))x$cy+$((l + 3))+$((b - 3 - cy))" +repage \
    -colorspace gray -compress none pgm:- | python3 "$here/glyph_shapes.py")
  local shapes boxes
  read -r shapes boxes <<<"${verdict//[a-z=]/}"
  if ((boxes > 0 || shapes < 14)); then
    cp "$shot" "${TMPDIR:-/tmp}/yorvex-system-menu-failed.png"
    fail "the About item does not read as Japanese: $verdict (screenshot ${TMPDIR:-/tmp}/yorvex-system-menu-failed.png)"
  fi
  [[ -n ${YORVEX_WINE_VERBOSE:-} ]] && echo "    system menu's last item: $verdict"
  # Esc closes the menu and a second one leaves the menu mode.
  wine_keys Escape Escape
  probe gone "#32768" 2000 >/dev/null 2>&1
  probe syscmd "$game_title" 0xF060
  expect_eq "exit status after closing" 0 "$(wait_exit)"
}

cases=(
  executable_resources
  example_game
  system_menu_about
  system_menu_japanese
  system_command_ids
  enter_presses_ok
  label_colours
  minimised
)
run_cases "${cases[@]}"
