#!/usr/bin/env bash
# dawnix in a real terminal (tmux, 80 x 25) on the bundled databases: the
# moon on F9 for Denver CO on 21 June 2026, and Esc back to the main screen
# as it was.
#   dawnix_moon_e2e.sh <built dawnix> <data directory>
set -uo pipefail
export LC_ALL=C.UTF-8

PROGRAM="$1"
DATA="$2"
WORK="$(mktemp -d /tmp/dawnix_moon_e2e.XXXXXX)"
SOCK="dawnix-moon-e2e-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
tmux_shell

source "$(dirname "${BASH_SOURCE[0]}")/bundledrun.sh"
bundledcopy

startdawnix
denversolstice

keys F9
waitfor " Moon "
screen="$(pane)"
# The ephemeris (astronomy-engine) for that day at Denver, MDT: moonrise
# 12:58:49, moonset 00:34:59, transit 19:02:58, 48.43 % lit at noon, first
# quarter 15:55:57, full moon 29 June 17:57:17, last quarter 7 July
# 13:29:28; ours rounded to the minute as the main screen rounds.
for text in "Moonrise...: 12:59 PM" "Moonset....: 12:35 AM" "Transit....:  7:03 PM" \
            "Phase......: First Quarter" "Lit at noon: 48.4%" \
            "Next first quarter.: 06/21/2026  3:55 PM" "Next full moon.....: 06/29/2026  5:57 PM" \
            "Next last quarter..: 07/07/2026  1:29 PM" "Next new moon......: 07/14/2026  3:4" \
            "Esc: Close"; do
  echo "$screen" | grep -qF -- "$text" || fail "no '$text'"
done
# The drawing: a disc lit on its right half (waxing, seen from the north),
# six rows, the widest of twelve cells; lit and dark in different colours.
disc="$(echo "$screen" | python3 -c 'import sys; print("\n".join(l[51:63] for l in sys.stdin.read().split("\n")[5:11]))')"
expected="   ░░░███   
 ░░░░░█████ 
░░░░░░██████
░░░░░░██████
 ░░░░░█████ 
   ░░░███   "
[ "$disc" = "$expected" ] || fail "disc: $(printf '\n%s' "$disc")"
row="$(panecolours | sed -n 8p)"
lit="$(echo "$row" | grep -o $'\e\[[0-9;]*m█' | head -1)"
dark="$(echo "$row" | grep -o $'\e\[[0-9;]*m░' | head -1)"
[ -n "$lit" ] && [ -n "$dark" ] && [ "${lit%█}" != "${dark%░}" ] || fail "lit and dark colours: '$lit' '$dark'"
keys Escape
waitfor "Sun Rise:  5:32 AM"
[ "$(pane)" = "$before" ] || fail "main screen not as it was"
keys Escape
polluntil 50 hasfile "$DIR/rc.txt"
[ "$(cat "$DIR/rc.txt" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$DIR/rc.txt" 2>/dev/null)"
[ ! -s "$DIR/stderr.txt" ] || fail "standard error: $(cat "$DIR/stderr.txt")"
exit $FAILED
