#!/usr/bin/env bash
# dawnix whole, in a real terminal: tmux at 80 x 25.
#   dawnix_e2e.sh <built dawnix> <fixture directory with CITIES.DAT and TIMEZONE.DAT>
set -uo pipefail
export LC_ALL=C.UTF-8  # the pane holds box characters: count characters, not bytes

PROGRAM="$1"
FIXTURE="$2"
WORK="$(mktemp -d /tmp/dawnix_e2e.XXXXXX)"
# The user's own settings and places: this run's alone (none at first).
export XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"
SOCK="dawnix-e2e-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"

# One shell in an 80 x 25 pane without a status line; the program runs in it.
tmux_shell

start() {  # start <dir> [args...]: runs the program from dir; its exit code goes to rc.txt
  local dir="$1"; shift
  rm -f "$dir/rc.txt" "$dir/stty.txt"
  tm send-keys -t t "clear; cd '$dir' && TERM=tmux-256color ./dawnix $* 2>stderr.txt; echo \$? >rc.txt" Enter
}

# After the program ended: its exit code, and a terminal back in its normal mode.
checkend() {  # checkend <dir> <expected exit code>
  local dir="$1" code="$2" flags
  waitfile "$dir/rc.txt" || return
  [ "$(cat "$dir/rc.txt")" = "$code" ] || fail "exit code $(cat "$dir/rc.txt"), expected $code"
  flags="$(modes)"
  [ "$flags" = "0 0 1" ] || fail "terminal modes after the end (alternate screen, mouse, cursor): $flags"
  ttysettings "$dir/stty.txt" || return
  grep -qw icanon "$dir/stty.txt" || fail "terminal left without canonical input"
  grep -qw echo "$dir/stty.txt" || fail "terminal left without echo"
}

setupdir() {  # setupdir <name>: a directory with the program and the fixture databases
  local dir="$WORK/$1"
  mkdir -p "$dir"
  cp "$PROGRAM" "$dir/dawnix"
  cp "$FIXTURE/CITIES.DAT" "$FIXTURE/TIMEZONE.DAT" "$dir/"
  echo "$dir"
}

# Sends an SGR mouse press and release of the left button at a 1-based cell.
click() {  # click <column> <row>
  tm send-keys -t t -l $'\e'"[<0;$1;$2M"
  sleep 0.1
  tm send-keys -t t -l $'\e'"[<0;$1;$2m"
}

# --- The usage text: before any screen set-up, straight to standard error.
DIR="$(setupdir usage)"
(cd "$DIR" && ./dawnix /? >stdout.txt 2>stderr.txt </dev/null; echo $? >rc.txt)
[ "$(cat "$DIR/rc.txt")" = 1 ] || fail "usage: exit code $(cat "$DIR/rc.txt")"
[ -s "$DIR/stdout.txt" ] && fail "usage: something on standard output"
tail -c +1 "$DIR/stderr.txt" | head -1 | grep -q "DAWNIX.*1\.2.*The Dawnix Project" ||
  fail "usage: banner line"
printf 'Usage:\n\r   DAWNIX  { options }\n\r     Options:  B = Use Bios Video\n\r               M = Force Monochrome\n\r               C = Force Color\n\r' >"$DIR/expected.txt"
tail -c "$(stat -c %s "$DIR/expected.txt")" "$DIR/stderr.txt" | cmp -s - "$DIR/expected.txt" ||
  fail "usage: text differs"
(cd "$DIR" && ./dawnix b c >/dev/null 2>stderr2.txt </dev/null; echo $? >rc2.txt)
[ "$(cat "$DIR/rc2.txt")" = 1 ] || fail "two arguments: exit code $(cat "$DIR/rc2.txt")"
grep -q "Usage:" "$DIR/stderr2.txt" || fail "two arguments: no usage text"
[ -e "$DIR/DAWNIX.CFG" ] && fail "usage: DAWNIX.CFG written"

# --- A missing database: message, exit code 1, terminal given back.
DIR="$(setupdir missing)"
rm "$DIR/CITIES.DAT"
start "$DIR"
checkend "$DIR" 1
[ "$(cat "$DIR/stderr.txt")" = "$(printf 'Missing File CITIES.DAT.\r\n')" ] ||
  fail "missing CITIES.DAT: message $(od -c "$DIR/stderr.txt" | head -3)"
[ -e "$DIR/DAWNIX.CFG" ] && fail "missing CITIES.DAT: DAWNIX.CFG written"

DIR="$(setupdir missingzones)"
rm "$DIR/TIMEZONE.DAT"
start "$DIR"
checkend "$DIR" 1
[ "$(cat "$DIR/stderr.txt")" = "$(printf 'Missing File TIMEZONE.DAT.\r\n')" ] ||
  fail "missing TIMEZONE.DAT: message $(od -c "$DIR/stderr.txt" | head -3)"

# --- A whole session.
DIR="$(setupdir session)"
start "$DIR"
# First start: no configuration, so the city list opens first.
waitfor "Select City"
waitfor "Anchorage AK"
# Pick a city with the keys: type-ahead to Oklahoma City, then Enter.
keys o k
keys Enter
waitfor "City\.*: Oklahoma City OK"
waitfor "35 Deg 28 Mins  N"
waitfor "CST  -6:00"
# The date edit starts at its first character: type 21 December 1993.
keys 1 2 2 1 1 9 9 3 Enter
waitfor "STANDARD"
waitfor "Sun Rise:  7:35 AM"
waitfor "Sun Set:  5:21 PM"
waitfor "Hours of Sun:  9:46"
waitfor "Dark: 11:12"
waitfor "Twilight:  3:03"

# Pick a city with the mouse: F4, then click on its row of the list.
keys F4
waitfor "Select City"
keys PgDn
waitfor "Tulsa OK"
# Row and column of the name on the screen, counted in characters.
LINE="$(pane | grep -n "Tulsa OK" | head -1)"
ROW="${LINE%%:*}"
LINE="${LINE#*:}"
PREFIX="${LINE%%Tulsa OK*}"
COL=$(( ${#PREFIX} + 3 ))
if [ -n "$ROW" ] && [ -n "$COL" ]; then
  click "$COL" "$ROW"   # moves the highlight onto it
  sleep 0.2
  click "$COL" "$ROW"   # a click on the current row chooses it
  waitfor "City\.*: Tulsa OK"
  waitfor "36 Deg 09 Mins  N"
else
  fail "Tulsa OK not in the city list"
  pane >&2
fi

# Setup: F1, Setup, down to the time mode, 4, F2: the program starts again.
keys F1
waitfor "Version 1.2"
waittext "F6 Details  F7 Year  F8 Sun now  F9 Moon"  # the keys without a button
keys s
waitfor "Dawnix Configuration"
keys Down Down Down Down
keys 4
keys F2
waitfor "Date (mm/dd/yyyy):"
waitfor "City\.*: Tulsa OK"
keys C-y 1 2 2 1 1 9 9 3 Enter
waitfor "Sun Rise:  [0-9]:[0-9][0-9]:[0-9][0-9]"
pane | grep -q "AM\|PM" && fail "12-hour times after choosing the 24-hour clock"

# Leave with Esc.
keys Escape
checkend "$DIR" 0
SIZE="$(stat -c %s "$DIR/DAWNIX.CFG" 2>/dev/null || echo none)"
[ "$SIZE" = 100 ] || fail "DAWNIX.CFG size $SIZE"
head -c 24 "$DIR/DAWNIX.CFG" | grep -q "^Tulsa OK  " || fail "DAWNIX.CFG city: $(head -c 24 "$DIR/DAWNIX.CFG")"
[ "$(dd if="$DIR/DAWNIX.CFG" bs=1 skip=31 count=1 2>/dev/null)" = 4 ] || fail "DAWNIX.CFG time mode"
[ -s "$DIR/stderr.txt" ] && fail "session: unexpected message $(cat "$DIR/stderr.txt")"

# --- The next start reads the file: no list, the city from the last run.
start "$DIR"
waitfor "City\.*: Tulsa OK"
pane | grep -q "Select City" && fail "city list opened although a city was configured"
keys Escape
checkend "$DIR" 0

# --- A terminal without an alternate screen keeps what was last drawn: with
# clearScreen 'Y' that is the cleared screen, not the program's windows.
DIR="$(setupdir vt100)"
rm -f "$DIR/rc.txt"
tm send-keys -t t "clear; cd '$DIR' && TERM=vt100 ./dawnix 2>stderr.txt; echo \$? >rc.txt" Enter
waitfor "Select City"
keys Escape
waitfor "Sun Rise:"
keys Escape
waitfile "$DIR/rc.txt"
[ "$(cat "$DIR/rc.txt")" = 0 ] || fail "vt100: exit code $(cat "$DIR/rc.txt")"
pane | grep -q "DAWNIX\|▓" && { fail "vt100: the program's screen left on the terminal"; pane >&2; }

if [ "$FAILED" = 0 ]; then echo "dawnix e2e: all passed"; fi
exit "$FAILED"
