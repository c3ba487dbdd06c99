# shellcheck shell=bash disable=SC2034  # the values are for the scripts
# Shared helpers of the project's scripts; sourced, never run:
#
#   source "$(dirname "$0")/lib.sh"      (from tools/; from elsewhere, the path to it)
#
# Functions and variables are lower case with underscores; names the library
# keeps for itself start with "lib_". Sourcing sets up nothing but variables
# and the exit handler (so scripts add to it with on_exit rather than setting
# a trap of their own), and does not change the folder.
#
#   repo_root, build_jobs, game_title     values every script needs
#   on_exit CMD ARG...                    run CMD when the script ends (last added, first run)
#   as_root CMD ARG...                    CMD as root: directly when root, else through sudo
#   apt_get ARG...                        apt-get as root, without questions, waiting for the lock
#   apt_update                            the package lists, fetched once per script
#   apt_update_again                      fetched again (after a change of sources)
#   is_installed PACKAGE                  whether dpkg has PACKAGE installed
#   install_packages PACKAGE...           installs those that are missing
#   remove_packages PACKAGE...            removes those that are installed
#   setup_deps                            everything building, testing and playing need
#   build_preset PRESET                   configures and builds a CMake preset
#   start_xvfb [SCREEN]                   a private Xvfb, DISPLAY exported, stopped at exit
#   wait_for_window [--pid PID] [--timeout S] TITLE   prints the id of the visible window TITLE
#   send_keys WINDOW KEY...  type_text WINDOW TEXT    real key presses through xdotool
#   close_game WINDOW PID                 Esc to the window, then waits for the process to end
#   stop_process PID                      ends a child process if it still runs
#   write_example_dictionary FOLDER       the six-word "aaa.dat" that the screenshot plays

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_jobs=$(nproc 2>/dev/null || echo 2)
game_title="もじつぎ"

# --- the end of the script ---------------------------------------------------
lib_exit_cmds=()
on_exit() {
  local cmd
  printf -v cmd '%q ' "$@"
  lib_exit_cmds+=("$cmd")
}
lib_run_exit_cmds() {
  local status=$? i
  for ((i = ${#lib_exit_cmds[@]} - 1; i >= 0; i--)); do
    eval "${lib_exit_cmds[i]}" || true
  done
  lib_exit_cmds=()
  return "$status"
}
trap lib_run_exit_cmds EXIT
# Interrupted, the script still ends through its exit handler.
trap 'exit 130' INT
trap 'exit 143' TERM

# --- packages ----------------------------------------------------------------
as_root() {
  if (($(id -u) == 0)); then
    "$@"
  else
    sudo "$@"
  fi
}

# sudo drops the environment, so the frontend is set on the command itself.
apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@"
}

lib_apt_updated=0
apt_update() {
  ((lib_apt_updated == 1)) || apt_update_again
}
apt_update_again() {
  apt_get update
  lib_apt_updated=1
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

install_packages() {
  local package missing=()
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  apt_update
  apt_get install -y --no-install-recommends "${missing[@]}"
}

remove_packages() {
  local package present=()
  for package in "$@"; do
    if is_installed "$package"; then present+=("$package"); fi
  done
  ((${#present[@]} > 0)) || return 0
  apt_get remove -y "${present[@]}" >/dev/null
}

setup_deps() {
  bash "$repo_root/tools/setup-deps.sh"
}

# --- building ----------------------------------------------------------------
# The configure step's report goes to build/<preset>-configure.log and is
# shown only when configuring fails.
build_preset() {
  local preset=$1 log=$repo_root/build/$1-configure.log
  mkdir -p "$repo_root/build"
  if ! (cd "$repo_root" && cmake --preset "$preset") >"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
  (cd "$repo_root" && cmake --build --preset "$preset" -j "$build_jobs")
}

# --- a display of our own ----------------------------------------------------
# -displayfd lets Xvfb pick a display no one holds, so parallel runs never
# share one; it writes the number to the pipe once it accepts clients.
start_xvfb() {
  local screen=${1:-1280x1024x24} display log
  log=$(mktemp)
  on_exit rm -f "$log"
  exec {lib_xvfb_fd}< <(exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp 2>"$log")
  lib_xvfb_pid=$!
  on_exit stop_process "$lib_xvfb_pid"
  if ! read -r -t 20 -u "$lib_xvfb_fd" display; then
    echo "Xvfb did not start" >&2
    cat "$log" >&2
    return 1
  fi
  export DISPLAY=":$display"
}

# GTK gives a window with a Japanese title only _NET_WM_NAME, which
# "xdotool search --name" does not read, so every visible window's name is
# compared. With --pid, only that process's windows count, and the wait ends
# early when it has ended.
wait_for_window() {
  local pid="" timeout=${YORVEX_WINDOW_TIMEOUT:-60} title id
  while (($# > 1)); do
    case $1 in
      --pid) pid=$2 ;;
      --timeout) timeout=$2 ;;
      *) break ;;
    esac
    shift 2
  done
  title=$1
  local search=(xdotool search --onlyvisible)
  if [[ -n $pid ]]; then search+=(--pid "$pid"); else search+=(--name ''); fi
  local deadline=$((SECONDS + timeout))
  while ((SECONDS < deadline)); do
    for id in $("${search[@]}" 2>/dev/null); do
      if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$title" ]]; then
        echo "$id"
        return 0
      fi
    done
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
      echo "the process $pid ended before its window \"$title\" showed" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "no window \"$title\" showed within ${timeout}s" >&2
  return 1
}

# Without a window manager nothing gives a window the keyboard, so each
# call focuses it first.
send_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key --clearmodifiers --delay 30 "$@"
}

type_text() {
  xdotool windowfocus --sync "$1" type --delay 30 "$2"
}

# Esc is the window's Cancel. Returns the game's exit status, or 1 when it
# had to be stopped.
close_game() {
  local window=$1 pid=$2
  send_keys "$window" Escape || true
  local deadline=$((SECONDS + 5))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the game did not end when its window was closed; stopping it" >&2
    stop_process "$pid"
    return 1
  fi
  wait "$pid"
}

stop_process() {
  if kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

# --- the game ----------------------------------------------------------------
# Six words in file order, code page 932, DOS line ends like the shipped list.
write_example_dictionary() {
  printf '%s\r\n' "tiger n 虎" "rabbit n うさぎ" "tent n テント" "egg n 卵" "topaz n トパーズ" "zebra n しまうま" |
    iconv -f UTF-8 -t CP932 >"$1/aaa.dat"
}
