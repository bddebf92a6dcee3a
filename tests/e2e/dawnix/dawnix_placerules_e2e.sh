#!/usr/bin/env bash
# dawnix in a real terminal (tmux, 80 x 25) on the bundled databases: Sydney
# in January by its own zone rules, and the classic rule when there is no
# zoneinfo.
#   dawnix_placerules_e2e.sh <built dawnix> <data directory>
set -uo pipefail
export LC_ALL=C.UTF-8

PROGRAM="$1"
DATA="$2"
WORK="$(mktemp -d /tmp/dawnix_placerules_e2e.XXXXXX)"
SOCK="dawnix-placerules-e2e-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"

tmux_shell

source "$(dirname "${BASH_SOURCE[0]}")/bundledrun.sh"
bundledcopy

sydneyinjanuary() {
  waitfor "Select City"
  keys s y d n e y
  keys Enter
  waitfor "City\.*: Sydney AU"
  keys 0 1 1 5 2 0 2 6 Enter
  waitfor "Date (mm/dd/yyyy): 01/15/2026"
}

# --- By the tz database: Australian Eastern Daylight Time, +11:00.
startdawnix "-u TZDIR"
sydneyinjanuary
waitfor "Time Zone/Var from GMT: ADT  11:00  Auto DST?: Y"
waitfor "Time Mode: DAYLIGHT"
waitfor "Sun Rise:  5:59 AM"
waitfor "Sun Set:  8:09 PM"
keys Escape
waitfile "$DIR/rc.txt"
[ "$(cat "$DIR/rc.txt")" = 0 ] || fail "exit code $(cat "$DIR/rc.txt")"

# --- Without zoneinfo: the classic rule (AET, no daylight saving for the
# city's flag N), and the about box says how to get the zoneinfo.
rm -f "$DIR/DAWNIX.CFG"
mkdir -p "$WORK/nozoneinfo"
startdawnix "TZDIR='$WORK/nozoneinfo'"
sydneyinjanuary
waitfor "Time Zone/Var from GMT: AET  10:00  Auto DST?: N"
waitfor "Time Mode: STANDARD"
waitfor "Sun Rise:  4:59 AM"
keys F1
waitfor "No zoneinfo found: apt-get install tzdata"
keys Escape
keys Escape
waitfile "$DIR/rc.txt"
[ "$(cat "$DIR/rc.txt")" = 0 ] || fail "no zoneinfo: exit code $(cat "$DIR/rc.txt")"
[ -s "$DIR/stderr.txt" ] && fail "unexpected message $(cat "$DIR/stderr.txt")"

[ "$FAILED" = 0 ] && echo "dawnix place rules in tmux: all checks passed"
exit "$FAILED"
