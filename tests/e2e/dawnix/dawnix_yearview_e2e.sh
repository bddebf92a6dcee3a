#!/usr/bin/env bash
# dawnix in a real terminal (tmux, 80 x 25) on the bundled databases: the
# year at a glance on F7 for Denver CO in 2026, and Esc back to the main
# screen as it was.
#   dawnix_yearview_e2e.sh <built dawnix> <data directory>
set -uo pipefail
export LC_ALL=C.UTF-8

PROGRAM="$1"
DATA="$2"
WORK="$(mktemp -d /tmp/dawnix_yearview_e2e.XXXXXX)"
SOCK="dawnix-yearview-e2e-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
tmux_shell

source "$(dirname "${BASH_SOURCE[0]}")/bundledrun.sh"
bundledcopy

startdawnix
denversolstice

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
polluntil 50 hasfile "$DIR/rc.txt"
[ "$(cat "$DIR/rc.txt" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$DIR/rc.txt" 2>/dev/null)"
[ ! -s "$DIR/stderr.txt" ] || fail "standard error: $(cat "$DIR/stderr.txt")"

# In the C locale the shades, blocks and half blocks come from the terminal's
# line-drawing set, never as curses' '#': tmux-256color's set has the block
# (0) and the checker board (a); xterm's has no block, so the half blocks
# are the checker board and the full ones a blank in their colour (reverse).
# tmux keeps the line-drawing cells as the set's letters.
for term in tmux-256color xterm; do
  rm -f "$DIR/rc.txt"
  tm send-keys -t t "clear; cd '$DIR' && LC_ALL=C LANG=C TERM=$term ./dawnix 2>stderr.txt; echo \$? >rc.txt" Enter
  waitfor "Sun Rise:"
  settle
  main="$(pane)"
  keys F7
  waitfor " Denver CO [0-9]* "  # today's year
  settle
  year="$(pane)"
  legend="$(panecolours | grep -a "Night")"
  keys Escape Escape
  polluntil 50 hasfile "$DIR/rc.txt"
  for shown in "$main" "$year"; do
    grep -q "#" <<<"$shown" && fail "$term: '#' on the screen: $(grep "#" <<<"$shown" | head -2)"
  done
  if [ "$term" = tmux-256color ]; then half=0 full=0; else half=a full=" "; fi
  # The button shadows (the bar's row below its buttons) and the grid.
  grep -q "^a*x  ${half}\{11\}  ${half}\{10\}  ${half}\{10\}  ${half}\{11\}  xa*$" <<<"$main" ||
    fail "$term: button shadows: $(tail -3 <<<"$main" | head -1)"
  grep -q "^x22 ${half}\{73\}x" <<<"$year" || fail "$term: grid: $(sed -n 3p <<<"$year")"
  # Each legend swatch between its two half blocks.
  grep -q "^x${half}${full}${half} Night  ${half}${full}${half} Astronomical twilight" <<<"$year" ||
    fail "$term: legend: $(grep Night <<<"$year")"
  if [ "$term" = xterm ]; then
    [ "$(grep -o $'\e\[[0-9;]*7m' <<<"$legend" | wc -l)" -ge 5 ] ||
      fail "xterm: the swatches are not blanks in reverse: $(cat -v <<<"$legend")"
  fi
done
exit $FAILED
