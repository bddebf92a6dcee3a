#!/usr/bin/env bash
# Drives the toolkit demo in a private tmux server at 80 x 25: keys through
# send-keys, clicks as raw xterm (SGR) mouse reports, and checks the screens.
set -euo pipefail
export LC_ALL=C.UTF-8  # box glyphs count as one character each
demo="$1"

SOCK="dawn-toolkit-$$"
WORK="$(mktemp -d)"
TMUX_FAIL_HARD=1  # under set -e: the first failed check ends the run
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
failpane() { panecolours | cat -v; }

# Waits until screen row $1 (1-based) is exactly $2, or fails after 10 s.
row() { pane | sed -n "$1p"; }
rowis() { [ "$(row "$1")" = "$2" ]; }
wait_row() { polluntil 100 rowis "$1" "$2" || fail "row $1 is '$(row "$1")', want '$2'"; }

# A left click at a 1-based screen cell: press and release, SGR form.
click() { tm send-keys -t t -l $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"; }

tmux_shell
# A 16-colour terminal: the highlight is the terminal's own green (42).
tm send-keys -t t "clear; TERM=xterm-16color $demo; echo exit=\$? > $WORK/exit" Enter

# The main window: 42 x 12 centred, the form and the bar.
pad="                  "
wait_row 6 "$pad╔═══════════════ Toolkit ════════════════╗"
wait_row 8 "$pad║ Name:                                  ║"
wait_row 10 "$pad║ Date:    /  /                          ║"
wait_row 14 "$pad║     Pick: F4 ▄         Exit: Esc ▄     ║"
wait_row 15 "$pad║     ▀▀▀▀▀▀▀▀▀▀         ▀▀▀▀▀▀▀▀▀▀▀     ║"

# Typing into the form; Tab moves on to the date, whose mask is stepped over.
tm send-keys -t t "Hello" Tab "12252026"
wait_row 8 "$pad║ Name:  Hello                           ║"
wait_row 10 "$pad║ Date:  12/25/2026                      ║"

# F4 ends the form edit and opens the pick list over it, the first name
# highlighted, with the scroll bar in its right frame.
tm send-keys -t t F4
wait_row 7 "$pad║             ╔═══Pick════╗              ║"
wait_row 8 "$pad║ Name:  Hello║Alpha      ▲              ║"
wait_row 9 "$pad║             ║Bravo      ■              ║"
wait_row 15 "$pad║     ▀▀▀▀▀▀▀▀║Hotel      ▼▀▀▀▀▀▀▀▀▀     ║"
panecolours | sed -n 8p | grep -q $'\e\\[42mAlpha' || fail "Alpha not highlighted"

# Down twice and Enter choose Charlie; the status line shows the F4 code.
tm send-keys -t t Down Down Enter
wait_row 8 "$pad║ Name:  Charlie                         ║"
wait_row 12 "$pad║                 Key 318                ║"

# A click on the bar's Pick button opens the list again where it was left;
# clicking the down arrow of its scroll bar moves on, a click on a row moves
# the highlight and a second click on it chooses.
click 26 14
wait_row 10 "$pad║ Date:  12/25║Charlie    ■              ║"
click 45 15
wait_row 15 "$pad║     ▀▀▀▀▀▀▀▀║Hotel      ▼▀▀▀▀▀▀▀▀▀     ║"
panecolours | sed -n 11p | grep -q $'\e\\[42mDelta' || fail "Delta not highlighted after the arrow"
click 34 13
sleep 0.3
panecolours | sed -n 13p | grep -q $'\e\\[42mFoxtrot' || fail "Foxtrot not highlighted after a click"
click 34 13
wait_row 8 "$pad║ Name:  Foxtrot                         ║"

# Esc in the list leaves the name alone; a click outside it (mouse mode Y)
# acts as Esc too.
tm send-keys -t t F4
wait_row 7 "$pad║             ╔═══Pick════╗              ║"
tm send-keys -t t Down Escape
wait_row 8 "$pad║ Name:  Foxtrot                         ║"
tm send-keys -t t F4
wait_row 7 "$pad║             ╔═══Pick════╗              ║"
click 5 5
wait_row 8 "$pad║ Name:  Foxtrot                         ║"

# Dragging the scroll bar's thumb (press, motion with the button held,
# release) to the end of its track moves onto the end marker; Enter on it
# chooses nothing.
tm send-keys -t t F4
wait_row 11 "$pad║             ║Delta      ■              ║"
tm send-keys -t t -l $'\e[<0;45;11M'
sleep 0.3
tm send-keys -t t -l $'\e[<32;45;13M'
sleep 0.3
tm send-keys -t t -l $'\e[<32;45;14M'
sleep 0.3
tm send-keys -t t -l $'\e[<0;45;14m'
wait_row 15 "$pad║     ▀▀▀▀▀▀▀▀║ ** END ** ▼▀▀▀▀▀▀▀▀▀     ║"
wait_row 14 "$pad║     Pick: F4║Tango      ■it: Esc ▄     ║"
tm send-keys -t t Enter
wait_row 8 "$pad║ Name:  Foxtrot                         ║"

# The Exit button ends the program and the terminal is given back.
click 46 14
waitfile "$WORK/exit"
grep -qx "exit=0" "$WORK/exit" || fail "end: $(cat "$WORK/exit")"
flags="$(modes)"
[ "$flags" = "0 0 1" ] || fail "after the end: alternate/mouse/cursor flags are '$flags', want '0 0 1'"

echo "toolkit in a terminal: all checks passed"
