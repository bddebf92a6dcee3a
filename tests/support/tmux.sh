# The tmux helpers of the terminal tests and tools, sourced by each script
# once it has set SOCK (a server name of this run alone) and WORK (its scratch
# directory). Without tmux the script ends with 77 (skipped). The private
# server is killed and WORK removed when the script ends, after the script's
# own cleanup_more (redefine it for more to undo); FAILED is 1 once any check
# failed.
#
# With TMUX_FAIL_HARD=1 (a script under set -e, or one whose later steps
# build on each earlier one) the first failed check shows the pane
# (failpane, redefine it to show it otherwise) and ends the script with 1.
# fail_tag, when redefined, names the case in every FAIL line.
command -v tmux >/dev/null || { echo "${TMUX_SKIP_MESSAGE:-tmux not installed}"; rm -rf "${WORK:-}"; exit 77; }
FAILED=0

tm() { tmux -L "$SOCK" "$@"; }
cleanup_more() { :; }
tmux_cleanup() {
  tm kill-server 2>/dev/null || true
  cleanup_more || true
  rm -rf "$WORK"
}
trap tmux_cleanup EXIT

fail_tag() { :; }
failpane() { pane; }
fail() {
  echo "FAIL$(fail_tag): $*" >&2
  FAILED=1
  if [ "${TMUX_FAIL_HARD:-0}" = 1 ]; then
    echo "--- pane:" >&2
    failpane >&2 2>/dev/null || true
    exit 1
  fi
}
pane() { tm capture-pane -p -t t; }
panecolours() { tm capture-pane -e -p -t t; }

# The shell a pane runs unless told otherwise: a plain bash of its own.
TMUX_SHELL="env -u TMUX PS1='$ ' bash --norc --noprofile"
# tmux_shell [-c <dir>] [command]: the pane t at 80 x 25 without a status
# line, running the command (TMUX_SHELL when none is given); a pane started
# again in it (respawn-pane) gets the terminal type tmux-256color.
tmux_shell() {
  local dir=()
  if [ "${1:-}" = -c ]; then
    dir=(-c "$2")
    shift 2
  fi
  tm -f /dev/null new-session -d -s t -x 80 -y 25 "${dir[@]}" "${1:-$TMUX_SHELL}"
  tm set-option -g default-terminal tmux-256color >/dev/null
  tm set-option -t t status off >/dev/null
}

# polluntil <tenths of a second> <command...>: runs the command every 20 ms
# until it succeeds; returns 1, quietly, when the time is up.
polluntil() {
  local tries=$(($1 * 5))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.02
  done
  return 1
}
showsmatch() { pane | grep -q -- "$1"; }
showsnomatch() { ! showsmatch "$1"; }
showstext() { pane | grep -qF -- "$1"; }
hasfile() { [ -s "$1" ]; }

# waitfor <grep pattern> [tenths of a second, default 100]: until the pane
# shows it. waittext: the same for a fixed text.
waitfor() {
  polluntil "${2:-100}" showsmatch "$1" && return 0
  fail "timed out waiting for: $1"
  pane >&2
  return 1
}
waittext() {
  polluntil "${2:-100}" showstext "$1" && return 0
  fail "timed out waiting for: $1"
  pane >&2
  return 1
}

# waitgone <grep pattern>: until the pane no longer shows it, up to ~10 s.
waitgone() {
  polluntil 100 showsnomatch "$1" && return 0
  fail "timed out waiting for the end of: $1"
  return 1
}

# waitfile <path> [tenths of a second, default 100]: until the file is there
# and not empty (a program writes its exit code to one when it ends).
waitfile() {
  polluntil "${2:-100}" hasfile "$1" && return 0
  fail "timed out waiting for $1"
  pane >&2
  return 1
}

# settle [seconds between looks, default 0.1] [looks, default 50]: until the
# pane, colours included, stays the same between two looks (a redraw is
# complete, the program has read all it was sent).
settle() {
  local before now
  before="$(panecolours)"
  for _ in $(seq "${2:-50}"); do
    sleep "${1:-0.1}"
    now="$(panecolours)"
    [ "$now" = "$before" ] && return 0
    before="$now"
  done
}

# The pane's alternate screen, mouse reporting and cursor flags: "0 0 1" for
# a terminal in its normal state.
modes() { tm display -p -t t '#{alternate_on} #{mouse_any_flag} #{cursor_flag}'; }
# ttysettings <file> [message]: the pane's shell writes its terminal's
# stty -a there; the message (by default that it timed out) fails the check
# when the shell does not answer within ~10 s.
ttysettings() {
  rm -f "$1"
  tm send-keys -t t "stty -a >'$1.tmp'; mv '$1.tmp' '$1'" Enter
  polluntil 100 hasfile "$1" && return 0
  fail "${2:-timed out waiting for $1}"
  pane >&2
  return 1
}

# Keys to the pane, then a pause for the program to draw.
keys() {
  tm send-keys -t t "$@"
  sleep 0.2
}
