#!/usr/bin/env bash
# The colours dawnix sends to real terminals: tmux at 80 x 25, one run per
# terminal type, each capturing the main screen, the about box and the city list.
#   colour_e2e.sh <built dawnix> <fixture directory> <directory of expected panes>
#   colour_e2e.sh ... --record    writes the 16- and 8-colour panes as expected
set -uo pipefail
export LC_ALL=C.UTF-8  # the pane holds box characters

PROGRAM="$1"
FIXTURE="$2"
EXPECTED="$3"
RECORD="${4:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d /tmp/dawnix_colour.XXXXXX)"
# The user's own settings and places: this run's alone (none at first).
export XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"
SOCK="dawnix-colour-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
cells() { python3 "$HERE/cells.py" "$@"; }
# Until the pane stays the same for 0.3 s: the program is waiting for a key.
settlekeys() { settle 0.3 30; }

tmux_shell "env -u TMUX -u NO_COLOR -u COLORTERM PS1='$ ' bash --norc --noprofile"

# session <name> <environment words> [option letters]: a first start in a fresh
# directory; the panes go to <name>.main, <name>.about and <name>.cities.
session() {
  local name="$1" envs="$2" args="${3:-}" dir="$WORK/$1"
  mkdir -p "$dir"
  cp "$PROGRAM" "$dir/dawnix"
  cp "$FIXTURE/CITIES.DAT" "$FIXTURE/TIMEZONE.DAT" "$dir/"
  tm send-keys -t t "clear; cd '$dir' && env $envs ./dawnix $args 2>stderr.txt; echo \$? >rc.txt" Enter
  waitfor "Select City" || return 1
  keys o k
  keys Enter
  waitfor "City.*Oklahoma City OK" || return 1
  keys 0 6 2 1 2 0 2 6 Enter
  waitfor "Sun Rise:  6:15" || return 1
  settlekeys
  panecolours >"$WORK/$name.main"
  keys F1
  waitfor "Version 1.2" || return 1
  settlekeys
  panecolours >"$WORK/$name.about"
  keys Escape
  waitgone "Version 1.2" || return 1
  keys F4
  waitfor "Select City" || return 1
  settlekeys
  panecolours >"$WORK/$name.cities"
  keys Escape
  waitgone "Select City" || return 1
  keys Escape
  waitfile "$dir/rc.txt" || return 1
  [ "$(cat "$dir/rc.txt")" = 0 ] || fail "$name: exit code $(cat "$dir/rc.txt")"
  [ -s "$dir/stderr.txt" ] && fail "$name: message $(cat "$dir/stderr.txt")"
  tm send-keys -t t "clear" Enter
  sleep 0.2
}
panes() { echo "$WORK/$1.main" "$WORK/$1.about" "$WORK/$1.cities"; }

# --- 16 and 8 colours: the panes exactly as before the 256-colour set was used.
for t in xterm-16color xterm; do
  if ! infocmp "$t" >/dev/null 2>&1; then
    echo "terminal type $t not installed (package ncurses-term)"
    exit 77
  fi
  session "$t" "TERM=$t" || continue
  for s in main about cities; do
    if [ "$RECORD" = --record ]; then
      cp "$WORK/$t.$s" "$EXPECTED/$t.$s.txt"
    elif ! cmp -s "$WORK/$t.$s" "$EXPECTED/$t.$s.txt"; then
      fail "$t $s differs from the expected pane"
      diff <(cat -v "$EXPECTED/$t.$s.txt") <(cat -v "$WORK/$t.$s") | head -20 >&2
    fi
  done
done
if [ "$RECORD" = --record ]; then echo "recorded"; exit "$FAILED"; fi
echo "16 and 8 colours: main screen, about box and city list as expected"

# --- 256 colours: each of the sixteen as its nearest entry of the 256-colour set.
for t in tmux-256color xterm-256color; do
  session "$t" "TERM=$t" || continue
  echo "TERM=$t:"
  # shellcheck disable=SC2046
  cells pc256 $(panes "$t") || fail "$t: a colour that is not one of the sixteen"
  echo "  the date field:"
  cells contrast "$WORK/$t.main" "Date (mm/dd/yyyy): " 10 || fail "$t: the date field's contrast"
done
# COLORTERM says the terminal has more than 16 colours although TERM says 8:
# the family's 256-colour description is used.
session colorterm "TERM=xterm COLORTERM=truecolor" &&
  { echo "TERM=xterm COLORTERM=truecolor:"; cells pc256 $(panes colorterm) ||
    fail "xterm with COLORTERM: a colour that is not one of the sixteen"; }

# --- A terminal type with direct colour: the sixteen exactly, as 24-bit colours.
if infocmp tmux-direct >/dev/null 2>&1; then
  session direct "TERM=tmux-direct" && {
    echo "TERM=tmux-direct:"
    cells direct $(panes direct) || fail "direct: a colour that is not exactly one of the sixteen"
    echo "  the date field:"
    cells contrast "$WORK/direct.main" "Date (mm/dd/yyyy): " 10 || fail "direct: the date field's contrast"
  }
fi

# --- NO_COLOR: the screens of the monochrome option M (the same text, with
# its brackets), drawn without a colour: bright, reverse and blink only.
plain() { sed 's/\x1b\[[0-9;]*m//g' "$1"; }
session mono "TERM=tmux-256color" M
session nocolor "TERM=tmux-256color NO_COLOR=1"
for s in main about cities; do
  [ "$(plain "$WORK/mono.$s")" = "$(plain "$WORK/nocolor.$s")" ] || {
    fail "NO_COLOR=1 $s differs from the monochrome option"
    diff <(plain "$WORK/mono.$s") <(plain "$WORK/nocolor.$s") | head -10 >&2
  }
done
echo "NO_COLOR=1:"
cells nocolour $(panes nocolor) || fail "NO_COLOR=1: colours drawn"
plain "$WORK/nocolor.main" | sed -n 5,6p
echo "  the date field: $(cells cell "$WORK/nocolor.main" "mm/dd/yyyy): ")"
# An empty NO_COLOR asks for nothing.
session emptynocolor "TERM=tmux-256color NO_COLOR="
cmp -s "$WORK/emptynocolor.main" "$WORK/tmux-256color.main" || fail "an empty NO_COLOR changed the screen"
# The C option forces colour over NO_COLOR.
session forcecolor "TERM=tmux-256color NO_COLOR=1" C
cmp -s "$WORK/forcecolor.main" "$WORK/tmux-256color.main" || fail "C with NO_COLOR did not force colour"

# --- The setup screen (F1, Setup) on a terminal: <name>.shadows is the main
# screen, <name>.setup the setup screen, as text.
setupscreen() {  # setupscreen <name> <environment words>
  local name="$1" dir="$WORK/$1"
  mkdir -p "$dir"
  cp "$PROGRAM" "$dir/dawnix"
  cp "$FIXTURE/CITIES.DAT" "$FIXTURE/TIMEZONE.DAT" "$dir/"
  tm send-keys -t t "clear; cd '$dir' && env $2 ./dawnix 2>stderr.txt; echo \$? >rc.txt" Enter
  waitfor "Select City" || return 1
  keys Escape
  waitgone "Select City" || return 1
  waitfor "Sun Rise:" || return 1
  settlekeys
  pane >"$WORK/$name.shadows"
  keys F1
  waitfor "Version 1.2" || return 1
  keys s
  waitfor "Dawnix Configuration" || return 1
  settlekeys
  pane >"$WORK/$name.setup"
  keys Escape
  waitgone "Dawnix Configuration" || return 1
  keys Escape
  waitfile "$dir/rc.txt" || return 1
  [ "$(cat "$dir/rc.txt")" = 0 ] || fail "$name: exit code $(cat "$dir/rc.txt")"
  tm send-keys -t t "clear" Enter
  sleep 0.2
}
NOTE="This terminal cannot show colors."
# vt100 has neither colours nor dim: a window's shadow shows as a light shade
# to the right of its frame and below it, and the setup screen says that its
# colour schemes cannot be seen.
setupscreen vt100 "TERM=vt100"
echo "TERM=vt100: the main window and its shadow, then the setup screen:"
grep -n "Date (mm/dd/yyyy)" "$WORK/vt100.shadows"
grep -A1 "Hours of Sun" "$WORK/vt100.shadows" | tail -1
grep -q "Date (mm/dd/yyyy): [0-9/]*  *║░" "$WORK/vt100.shadows" || fail "vt100: no shade right of the main window"
grep -q "╚═*╝░" "$WORK/vt100.shadows" || fail "vt100: no shade at the main window's bottom right"
grep -q "^▓*░░░░░░░░░░*▓*$" "$WORK/vt100.shadows" || fail "vt100: no shade below the main window"
grep -E "Color Scheme|$NOTE|Proceed" "$WORK/vt100.setup"
grep -q "║   Color Scheme (Cyan,Blue,White)...: C    ║" "$WORK/vt100.setup" ||
  fail "vt100: the colour scheme row"
grep -q "║   $NOTE       ║" "$WORK/vt100.setup" || fail "vt100: the setup screen's note"
# A terminal with colours shows them, and says nothing.
setupscreen colours "TERM=tmux-256color"
grep -q "$NOTE" "$WORK/colours.setup" && fail "a colour terminal: the setup screen says it cannot show colours"
grep -q "░" "$WORK/colours.shadows" && fail "a colour terminal: shade characters"

if [ "$FAILED" = 0 ]; then echo "colour e2e: all passed"; fi
exit "$FAILED"
