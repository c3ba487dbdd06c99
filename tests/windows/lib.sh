# shellcheck shell=bash disable=SC2034,SC2154  # values for the scripts; probe_exe is theirs
# What the Wine tests share, over tools/lib.sh: a fresh Wine prefix set up as
# a Japanese Windows shows its texts, the probe, and helpers that click, type,
# read boxes and look at pixels. Sourced by wine-tests.sh and package-tests.sh
# after they set probe_exe; start_wine starts the display and the prefix.

# shellcheck source=tools/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/yorvex-wine.XXXXXX")
remove_tmp() {
  if [[ ${YORVEX_WINE_KEEP:-0} == 1 ]]; then
    echo "kept $tmp"
  else
    rm -rf "$tmp"
  fi
}
on_exit remove_tmp

# Ends Wine before the display goes. Stopping the game's shell would wait for
# its wine, so wineserver ends that first.
app_pid=
stop_wine() {
  if [[ -n ${WINEPREFIX:-} ]]; then
    timeout 30 wineserver -k 2>/dev/null
  fi
  if [[ -n $app_pid ]]; then
    stop_process "$app_pid"
  fi
}

# --- display and Wine --------------------------------------------------------
# Makes a fresh prefix in FOLDER and uses it from then on; the one in use
# before is ended first.
new_prefix() { # FOLDER
  if [[ -n ${WINEPREFIX:-} ]]; then
    timeout 30 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
  fi
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko installers: the program needs neither;
  # and no menu entries for the shortcuts it makes in the user's own desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
  unset WINESERVER
  timeout 120 wineboot -i >>"$tmp/wineboot.log" 2>&1
  # A virtual desktop, so that Wine itself draws captions, the system menu and
  # minimised windows as Windows does; the dialog font mapped to a Japanese one.
  cat >"$tmp/setup.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS UI Gothic"="Noto Sans CJK JP"
"MS Shell Dlg"="Noto Sans CJK JP"
"MS Shell Dlg 2"="Noto Sans CJK JP"
EOF
  timeout 60 wine regedit /S "$tmp/setup.reg" >>"$tmp/wineboot.log" 2>&1
  # The system's own texts (captions, menus, message boxes) are in Wine's
  # Tahoma (Debian's fonts-wine), which has no Japanese: link a Japanese font
  # behind it, as a Japanese Windows links its Japanese UI font behind the
  # Latin ones. Without Wine's Tahoma the system falls back to a font of the
  # machine's own, and Japanese shows as empty boxes.
  timeout 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP' /f >>"$tmp/wineboot.log" 2>&1
  timeout 60 wineserver -w
}

start_wine() {
  start_xvfb 1024x768x24 || exit 1
  on_exit stop_wine
  new_prefix "$tmp/prefix"
}

# The main window is game_title (tools/lib.sh).
about_title="バージョン情報 Yorvex"
# The control ids of res/include/res/resource.h.
id_ok=1 id_cancel=2 id_you=1000 id_pc=1001 id_meaning=1002 id_score=1003 id_decide=1004
id_translate=1005 id_log=1006 id_next=1008 id_highscore=1009

# Bounded, so that a game that stops answering fails its case instead of
# hanging the run (the probe's own waits are 30 s at most).
probe() { timeout 60 wine "$probe_exe" "$@"; }

failures=()
fail() {
  failures+=("$*")
}
expect_eq() { # what expected actual
  if [[ "$2" != "$3" ]]; then
    fail "$1: expected [$2], got [$3]"
  fi
}

rect_of() { # title control -> "left top right bottom"
  probe rect "$1" "$2"
}

click_rect() { # "left top right bottom"
  local l t r b
  read -r l t r b <<<"$1"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
  sleep 0.3
}

click_control() { # control of the main window
  click_rect "$(rect_of "$game_title" "$1")"
}

click_at_title() {
  local l t r b
  read -r l t r b <<<"$(rect_of "$game_title" 0)"
  xdotool mousemove $((l + 40)) $((t - 8)) click 1
  sleep 0.3
}

# Inside Wine's virtual desktop the game's windows are no X windows of their
# own (so not tools/lib.sh's send_keys and type_text): keys go to the desktop,
# and from there to its active window, which click_at_title makes the game's.
wine_keys() {
  xdotool key --delay 80 "$@"
  sleep 0.4
}

wine_type_text() {
  xdotool type --delay 40 "$1"
  sleep 0.2
}

text_of() { # control of the main window -> its text, line breaks as "|"
  probe text "$game_title" "$1" | tr -d '\r' | tr '\n' '|'
}

# Like expect_eq on a box's text, but gives the window up to three seconds:
# a click reaches the program through the X server, later than a probe's
# message may.
expect_text() { # what expected control
  local got
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    got=$(text_of "$3")
    [[ $got == "$2" ]] && return 0
    sleep 0.3
  done
  fail "$1: expected [$2], got [$got]"
}

screenshot() {
  import -window root "$1"
}

# Prints the pixels of a screen rectangle as "r,g,b" lines.
pixels() { # file "left top right bottom"
  local l t r b
  read -r l t r b <<<"$2"
  convert "$1" -crop "$((r - l))x$((b - t))+$l+$t" +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The colour that most pixels of a rectangle have.
commonest() { # file "left top right bottom"
  pixels "$1" "$2" | sort | uniq -c | sort -rn | awk 'NR == 1 { print $2 }'
}

# Runs the functions case_NAME for the given names, or for those of them that
# YORVEX_WINE_CASES names; prints a PASS or FAIL line a case and the totals
# last, and returns 1 when a case failed. stop_app, where the script defines
# one, runs after each case.
run_cases() { # NAME...
  local name start only=${YORVEX_WINE_CASES:-} passed=0 failed=0
  for name in "$@"; do
    if [[ -n $only && " $only " != *" $name "* ]]; then
      continue
    fi
    failures=()
    start=$(date +%s)
    "case_$name"
    if declare -F stop_app >/dev/null; then
      stop_app
    fi
    if ((${#failures[@]} == 0)); then
      passed=$((passed + 1))
      echo "PASS $name ($(($(date +%s) - start)) s)"
    else
      failed=$((failed + 1))
      echo "FAIL $name ($(($(date +%s) - start)) s)"
      printf '    %s\n' "${failures[@]}"
    fi
  done
  echo "$passed passed, $failed failed"
  ((failed == 0))
}
