#!/usr/bin/env bash
# dawnix in a real terminal (tmux, 80 x 25) on the bundled databases: the
# year at a glance on F7 for Denver CO in 2026, and Esc back to the main
# screen as it was.
#   dawnix_yearview_e2e.sh <built dawnix> <data directory>
set -uo pipefail
export LC_ALL=C.UTF-8

PROGRAM="$1"
DATA="$2"
command -v tmux >/dev/null || { echo "tmux not installed"; exit 77; }
WORK="$(mktemp -d /tmp/dawnix_yearview_e2e.XXXXXX)"
SOCK="dawnix-yearview-e2e-$$"
FAILED=0

tm() { tmux -L "$SOCK" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; FAILED=1; }
pane() { tm capture-pane -p -t t; }
waitfor() {
  for _ in $(seq 100); do
    pane | grep -q -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
  pane >&2
  return 1
}
keys() { tm send-keys -t t "$@"; sleep 0.2; }

tm -f /dev/null new-session -d -s t -x 80 -y 25 "env -u TMUX PS1='$ ' bash --norc --noprofile"
tm set-option -g default-terminal tmux-256color >/dev/null
tm set-option -t t status off >/dev/null

DIR="$WORK/run"
mkdir -p "$DIR"
cp "$PROGRAM" "$DIR/dawnix"
cp "$DATA/CITIES.DAT" "$DATA/TIMEZONE.DAT" "$DATA/TZNAMES.DAT" "$DIR/"

tm send-keys -t t "clear; cd '$DIR' && TERM=tmux-256color ./dawnix 2>stderr.txt; echo \$? >rc.txt" Enter
waitfor "Select City"
keys d e n v e r
keys Enter
waitfor "City\.*: Denver CO"
keys 0 6 2 1 2 0 2 6 Enter
waitfor "Sun Rise:  5:32 AM"
before="$(pane)"

keys F7
waitfor " Denver CO 2026 "
screen="$(pane)"
# Twelve rows of two hours each, labelled 22 down to 00, of half blocks.
for hour in 22 12 00; do
  echo "$screen" | grep -q "^║$hour ▀\{73\}║" || fail "grid row $hour"
done
echo "$screen" | grep -q "Jan   Feb  Mar    Apr   May   Jun" || fail "months"
# The date (^) under 21 June's column, the changes of the clock by the zone
# rules (8 March, 1 November) and the seasons.
marks="$(echo "$screen" | sed -n 16p)"
[ "${marks:38:1}" = "^" ] || fail "date mark: '$marks'"
echo "$screen" | grep -q "Equinoxes 20 Mar, 22 Sep; solstices 21 Jun, 21 Dec" || fail "seasons"
echo "$screen" | grep -q "Clock changes 8 Mar +1:00, 1 Nov -1:00" || fail "clock changes"
echo "$screen" | grep -q "Esc: Close" || fail "close hint"

keys Escape
waitfor "Sun Rise:  5:32 AM"
[ "$(pane)" = "$before" ] || fail "main screen not as it was"
keys Escape
for _ in $(seq 50); do [ -s "$DIR/rc.txt" ] && break; sleep 0.1; done
[ "$(cat "$DIR/rc.txt" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$DIR/rc.txt" 2>/dev/null)"
[ ! -s "$DIR/stderr.txt" ] || fail "standard error: $(cat "$DIR/stderr.txt")"
exit $FAILED
