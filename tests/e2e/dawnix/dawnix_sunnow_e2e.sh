#!/usr/bin/env bash
# dawnix in a real terminal (tmux, 80 x 25) on the bundled databases: the sun
# now on F8 for Denver CO with the clock set (DAWNIX_NOW) to 2026-06-21
# 18:00:00 UT, noon of the local clock: the place, the local time, the sun's
# altitude and azimuth (as dawntab --position gives them), the shadow, the
# next event and the time left, the clock running on, and Esc back to the
# main screen as it was.
#   dawnix_sunnow_e2e.sh <built dawnix> <data directory>
set -uo pipefail
export LC_ALL=C.UTF-8

PROGRAM="$1"
DATA="$2"
WORK="$(mktemp -d /tmp/dawnix_sunnow_e2e.XXXXXX)"
SOCK="dawnix-sunnow-e2e-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
tmux_shell

source "$(dirname "${BASH_SOURCE[0]}")/bundledrun.sh"
bundledcopy

startdawnix DAWNIX_NOW=1782064800
denversolstice

keys F8
waitfor " Sun Now "
screen="$(pane)"
echo "$screen" | grep -q "Place\.*: Denver CO" || fail "place"
echo "$screen" | grep -q "Local time\.*: 06/21/2026 12:00:0[0-2] -06:00" || fail "local time"
# dawntab --position --city "Denver CO" --from 2026-06-21T12:00:00:
#   69.12 136.70 SE 0.38; a second on, the sun moves by under 0.01 deg.
echo "$screen" | grep -q "Altitude\.*:   69\.1[23]°" || fail "altitude"
echo "$screen" | grep -q "Azimuth\.*:  136\.7[0-2]°  SE" || fail "azimuth"
echo "$screen" | grep -q "Shadow of 1 m\.*:    0\.38 m" || fail "shadow"
echo "$screen" | grep -q "Next event\.*: Sunset at  8:31 PM" || fail "next event"
echo "$screen" | grep -q "Time left\.*:  8:31:1[5-8]" || fail "time left"
echo "$screen" | grep -q "Esc: Close" || fail "close hint"
# The clock runs on: a later second and less time left.
first="$(echo "$screen" | grep -o "12:00:0[0-9]")"
polluntil 50 showsnomatch "12:00:0${first: -1} "
later="$(pane | grep -o "12:00:[0-9][0-9]")"
[[ "$later" > "$first" ]] || fail "clock did not run on: $first then $later"
pane | grep -q "Time left\.*:  8:31:1[0-7]" || fail "time left did not count down"

keys Escape
waitfor "Sun Rise:  5:32 AM"
[ "$(pane)" = "$before" ] || fail "main screen not as it was"
keys Escape
polluntil 50 hasfile "$DIR/rc.txt"
[ "$(cat "$DIR/rc.txt" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$DIR/rc.txt" 2>/dev/null)"
[ ! -s "$DIR/stderr.txt" ] || fail "standard error: $(cat "$DIR/stderr.txt")"
exit $FAILED
