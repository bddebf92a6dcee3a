# The tmux helpers of the terminal tests, sourced by each script once it has
# set SOCK (a server name of this run alone) and WORK (its scratch
# directory). Without tmux the script ends with 77 (skipped). The private
# server is killed and WORK removed when the script ends; FAILED is 1 once
# any check failed.
command -v tmux >/dev/null || { echo "tmux not installed"; rm -rf "${WORK:-}"; exit 77; }
FAILED=0

tm() { tmux -L "$SOCK" "$@"; }
tmux_cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap tmux_cleanup EXIT

fail() { echo "FAIL: $*" >&2; FAILED=1; }
pane() { tm capture-pane -p -t t; }

# waitfor <grep pattern> [tenths of a second, default 100]: until the pane
# shows it. waittext: the same for a fixed text.
waitfor() {
  for _ in $(seq "${2:-100}"); do
    pane | grep -q -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
  pane >&2
  return 1
}
waittext() {
  for _ in $(seq "${2:-100}"); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
  pane >&2
  return 1
}

# waitgone <grep pattern>: until the pane no longer shows it, up to ~10 s.
waitgone() {
  for _ in $(seq 100); do
    pane | grep -q -- "$1" || return 0
    sleep 0.1
  done
  fail "timed out waiting for the end of: $1"
  return 1
}

# waitfile <path> [tenths of a second, default 100]: until the file is there
# and not empty (a program writes its exit code to one when it ends).
waitfile() {
  for _ in $(seq "${2:-100}"); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "timed out waiting for $1"
  pane >&2
  return 1
}
