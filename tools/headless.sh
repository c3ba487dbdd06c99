# Helpers for running the game without a display; sourced by play.sh and
# screenshot.sh.

# Starts a private Xvfb on a display that no one else holds and exports
# DISPLAY; the server ends when the calling script exits.
start_xvfb() {
  local display
  exec {xvfb_fd}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  if ! read -r -t 20 -u "$xvfb_fd" display; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$display"
}

# Prints the X id of the game's main window once it shows (pid in $1).
wait_for_window() {
  local pid=$1 id name
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if [[ $name == "もじつぎ" ]]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "the game's window did not show" >&2
  return 1
}

# Sends keys to the window ($1) after giving it the keyboard.
keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" key --clearmodifiers --delay 30 "$@"
}

type_text() {
  xdotool windowfocus --sync "$1" type --delay 30 "$2"
}
