#!/usr/bin/env bash
# dawnix and its terminal, in tmux: signals (every one that ends the program,
# a stop and a continue), Ctrl+C and Ctrl+Z, the size the terminal reports,
# a terminal too small or larger than the screen, the cursor style while it
# runs, the mouse wheel and the right button, and the locale's encoding.
#   dawnix_tty_e2e.sh <built dawnix> <fixture directory with CITIES.DAT and TIMEZONE.DAT>
set -uo pipefail
export LC_ALL=C.UTF-8  # the pane holds box characters: count characters, not bytes

PROGRAM="$1"
FIXTURE="$2"
BUNDLED="$(cd "$(dirname "$0")/../../../data" && pwd)"
WORK="$(mktemp -d /tmp/dawnix_tty.XXXXXX)"
SOCK="dawnix-tty-$$"
CASE=""
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
fail_tag() { echo " ($CASE)"; }
tmux_shell

# A directory with the program, the fixture databases and a DAWNIX.CFG
# naming Oklahoma City (cursor size as given, S or B), so that the main
# screen comes first.
setupdir() {  # setupdir <name> [cursor size]
  local dir="$WORK/$1"
  mkdir -p "$dir"
  cp "$PROGRAM" "$dir/dawnix"
  cp "$FIXTURE/CITIES.DAT" "$FIXTURE/TIMEZONE.DAT" "$dir/"
  { printf 'Oklahoma City OK        CSTFN%sY2:M/\016C' "${2:-S}"; head -c 63 /dev/zero; } >"$dir/DAWNIX.CFG"
  echo "$dir"
}

# Starts the program from dir with the given environment words in front,
# under a shell of its own that notes the exit code in rc.txt (a shell that
# goes on after the program ended by SIGINT, and a job that stops and goes
# on as one); the program's pid goes to pid.txt.
start() {  # start <dir> [VAR=value...]
  local dir="$1"; shift
  rm -f "$dir/rc.txt" "$dir/pid.txt" "$dir/sh.txt" "$dir/stty.txt"
  tm send-keys -t t "clear; cd '$dir' && env TERM=tmux-256color $* sh -c 'echo \$\$ >sh.txt; ./dawnix 2>stderr.txt; echo \$? >rc.txt'" Enter
  for _ in $(seq 100); do
    [ -s "$dir/sh.txt" ] && pgrep -P "$(cat "$dir/sh.txt")" -x dawnix >"$dir/pid.txt" && return 0
    sleep 0.05
  done
  fail "the program did not start"
}

# After the end: the exit code, and a terminal back in its normal modes.
checkend() {  # checkend <dir> <expected exit code, a grep -E pattern>
  local dir="$1" code="$2" flags
  waitfile "$dir/rc.txt" || return 1
  grep -qxE "$code" "$dir/rc.txt" || fail "exit code $(cat "$dir/rc.txt"), expected $code"
  terminalback "$dir"
}
terminalback() {  # terminalback <dir>: modes as tmux sees them, and the tty's
  local dir="$1" flags
  flags="$(modes)"
  [ "$flags" = "0 0 1" ] || fail "terminal modes (alternate screen, mouse, cursor): $flags"
  ttysettings "$dir/stty.txt" || return 1
  grep -qw icanon "$dir/stty.txt" && grep -qw echo "$dir/stty.txt" && grep -qw isig "$dir/stty.txt" ||
    fail "terminal left without canonical input, echo or signals"
}

mousereport() { tm send-keys -t t -l $'\e'"[<$1;$2;$3$4"; sleep 0.1; }  # code col row M|m
click() { mousereport 0 "$1" "$2" M; mousereport 0 "$1" "$2" m; }
rightclick() { mousereport 2 "$1" "$2" M; mousereport 2 "$1" "$2" m; }
wheeldown() { mousereport 65 "$1" "$2" M; }
wheelup() { mousereport 64 "$1" "$2" M; }

# Sets ROW and COL to the 1-based pane cell where the text first shows;
# false when it does not (findtext then fails the case).
locate() {
  local line n=0 prefix
  ROW="" COL=""
  while IFS= read -r line; do
    n=$((n + 1))
    if [[ "$line" == *"$1"* ]]; then
      prefix="${line%%"$1"*}"
      ROW=$n
      COL=$((${#prefix} + 1))
      return 0
    fi
  done < <(pane)
  return 1
}
findtext() { locate "$1" || { fail "not on the screen: $1"; return 1; }; }

# The city in DAWNIX.CFG, blanks at the end dropped.
cfgcity() { head -c 24 "$1/DAWNIX.CFG" | tr -d '\000' | sed 's/ *$//'; }

# --- Every signal whose default action ends the program: the terminal is
# given back, the program still ends by that signal, DAWNIX.CFG is whole.
DIR="$(setupdir signals)"
SIGNALS="HUP INT QUIT TERM USR1 USR2 PIPE ALRM XCPU XFSZ VTALRM PROF STKFLT IO PWR RTMIN RTMIN+1 RTMAX-1 RTMAX"
for sig in $SIGNALS; do
  CASE="SIG$sig"
  num="$(kill -l "$sig" 2>/dev/null)" || { echo "no SIG$sig here"; continue; }
  cp "$DIR/DAWNIX.CFG" "$DIR/before.cfg"
  start "$DIR"
  waitfor "Exit: Esc" || continue
  waitfile "$DIR/pid.txt"
  kill "-$sig" "$(cat "$DIR/pid.txt")"
  checkend "$DIR" "$((128 + num))"
  cmp -s "$DIR/DAWNIX.CFG" "$DIR/before.cfg" || fail "DAWNIX.CFG changed"
done

# --- Ctrl+Z stops it like any full-screen program: the shell's prompt with a
# normal terminal; fg brings the screen back as it was. SIGTSTP from
# outside does the same (the program then runs straight from the shell, as
# the shell notices only its own children stopping).
for how in ctrl-z sigtstp; do
  CASE="stop by $how"
  DIR="$(setupdir "stop-$how")"
  if [ "$how" = ctrl-z ]; then
    start "$DIR"
  else
    rm -f "$DIR/pid.txt" "$DIR/rc.txt"
    tm send-keys -t t "clear; cd '$DIR' && TERM=tmux-256color sh -c 'echo \$\$ >pid.txt; exec ./dawnix'" Enter
    waitfile "$DIR/pid.txt"
  fi
  waitfor "Exit: Esc" || continue
  keys F4
  waitfor "Select City"
  keys C-Home Down Down
  settle
  SCREEN="$(pane)"
  if [ "$how" = ctrl-z ]; then keys C-z; else kill -TSTP "$(cat "$DIR/pid.txt")"; fi
  waitfor "Stopped" || { kill -KILL "$(cat "$DIR/pid.txt")"; kill -CONT -- "-$(cat "$DIR/sh.txt")"; continue; }
  terminalback "$DIR"
  keys "fg" Enter
  waitfor "Select City"
  settle
  [ "$(pane)" = "$SCREEN" ] || { fail "the screen after fg differs"; pane >&2; }
  flags="$(tm display -p -t t '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}')"
  [ "$flags" = "1 1 1" ] || fail "continued: alternate/mouse/sgr flags are '$flags'"
  # The list still works: Enter takes the highlighted city (Boston MA, the third).
  keys Enter
  waitfor "City\.*: Boston MA"
  keys Escape
  if [ "$how" = ctrl-z ]; then
    checkend "$DIR" 0
  else
    for _ in $(seq 100); do kill -0 "$(cat "$DIR/pid.txt")" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$(cat "$DIR/pid.txt")" 2>/dev/null && fail "still running after Esc"
    terminalback "$DIR"
  fi
  [ "$(cfgcity "$DIR")" = "Boston MA" ] || fail "DAWNIX.CFG city: $(cfgcity "$DIR")"
done

# --- Ctrl+C leaves the program as Esc does, with the settings saved, from
# the main screen, a pick list, the about box and the setup screen.
for where in main list about setup; do
  CASE="Ctrl+C in $where"
  DIR="$(setupdir "ctrlc-$where")"
  start "$DIR"
  waitfor "Exit: Esc" || continue
  keys F4
  waitfor "Select City"
  keys C-Home Down Enter   # Atlanta GA, the second city
  waitfor "City\.*: Atlanta GA"
  case "$where" in
    list) keys F5; waitfor "Select Time Zone" ;;
    about) keys F1; waitfor "Version 1.2" ;;
    setup) keys F1; waitfor "Version 1.2"; keys s; waitfor "Dawnix Configuration" ;;
  esac
  keys C-c
  checkend "$DIR" 0
  [ "$(cfgcity "$DIR")" = "Atlanta GA" ] || fail "DAWNIX.CFG city: $(cfgcity "$DIR")"
  [ -s "$DIR/stderr.txt" ] && fail "message: $(cat "$DIR/stderr.txt")"
done

# --- LINES and COLUMNS in the environment do not shrink the screen: the
# terminal reports 80 x 25.
CASE="LINES and COLUMNS"
DIR="$(setupdir env-size)"
start "$DIR" LINES=10 COLUMNS=40
waitfor "Exit: Esc"
findtext "Exit: Esc" && [ "$ROW" = 21 ] || fail "button bar on row $ROW, expected 21"
[ "$(pane | sed -n 25p)" = "$(printf '▓%.0s' $(seq 80))" ] || fail "row 25: $(pane | sed -n 25p)"
keys Escape
checkend "$DIR" 0

# --- The cursor style goes out when the shape changes (insert mode, the big
# cursor), not at the end; at the end the user's cursor comes back.
for size in S B; do
  CASE="cursor style, size $size"
  DIR="$(setupdir "cursor-$size" "$size")"
  LOG="$DIR/output.log"
  tm pipe-pane -O -t t "cat >'$LOG'"
  start "$DIR"
  waitfor "Exit: Esc"
  settle
  # Standard: an underline (style 3); big: a block (style 1).
  want=$([ "$size" = S ] && echo 3 || echo 1)
  grep -qa $'\e'"\[$want q" "$LOG" || fail "no cursor style $want while running"
  keys Insert
  settle
  grep -qa $'\e\[1 q' "$LOG" || fail "insert mode: no block cursor while running"
  keys Escape
  waitfile "$DIR/rc.txt"
  tm pipe-pane -t t
  # After the last style the program set: the terminal's own (Se) and a
  # visible cursor.
  tail="$(tr -d '\n' <"$LOG" | sed 's/.*\x1b\[[13] q//')"
  [[ "$tail" == *$'\e[2 q'* ]] || fail "the user's cursor style not put back"
  last="$(grep -ao $'\e\[?25[hl]' "$LOG" | tail -1)"
  [ "$last" = $'\e[?25h' ] || fail "the cursor left hidden at the end"
  terminalback "$DIR"
done

# --- A terminal smaller than 80 x 25: a notice with the size needed and the
# size now; keys typed meanwhile wait and count once it is large enough.
CASE="small terminal"
DIR="$(setupdir small)"
start "$DIR"
waitfor "Exit: Esc"
tm resize-window -t t -x 70 -y 20
waitfor "Needed: 80 x 25"
waitfor "Now: *70 x 20"
keys F4 C-Home Down Down
sleep 0.5
pane | grep -q "Select City\|Exit: Esc" && fail "the screen shown on a 70 x 20 terminal"
tm resize-window -t t -x 80 -y 25
waitfor "Select City"
keys Enter
waitfor "City\.*: Boston MA"
keys Escape
checkend "$DIR" 0
[ "$(cfgcity "$DIR")" = "Boston MA" ] || fail "DAWNIX.CFG city: $(cfgcity "$DIR")"

# --- A larger terminal: the screen centred, the rest blank, and the mouse
# pointing where the screen shows.
CASE="large terminal"
DIR="$(setupdir large)"
start "$DIR"
waitfor "Exit: Esc"
settle
SCREEN="$(pane)"
for size in "100 31" "91 28"; do
  read -r cols rows <<<"$size"
  top=$(( (rows - 25) / 2 )) left=$(( (cols - 80) / 2 ))
  tm resize-window -t t -x "$cols" -y "$rows"
  sleep 0.3
  settle
  want="$(for ((i = 0; i < top; i++)); do echo; done
          sed "s/^/$(printf '%*s' "$left" '')/" <<<"$SCREEN"
          for ((i = 0; i < rows - 25 - top; i++)); do echo; done)"
  [ "$(pane | sed 's/ *$//')" = "$(sed 's/ *$//' <<<"$want")" ] ||
    { fail "${cols} x ${rows}: screen not centred"; pane >&2; }
done
# At 91 x 28 (5 columns and 1 row to the left and top): the City button.
findtext "City: F4" && click "$COL" "$ROW"
waitfor "Select City"
locate "Tulsa OK" || { keys PageDown; findtext "Tulsa OK"; }
if [ -n "$ROW" ]; then
  click $((COL + 2)) "$ROW"
  click $((COL + 2)) "$ROW"
  waitfor "City\.*: Tulsa OK"
fi
keys Escape
checkend "$DIR" 0
[ "$(cfgcity "$DIR")" = "Tulsa OK" ] || fail "DAWNIX.CFG city: $(cfgcity "$DIR")"
tm resize-window -t t -x 80 -y 25

# --- The mouse wheel scrolls the city and zone lists three rows a notch;
# the right button leaves a list as Esc does; in the setup screen the wheel
# moves from setting to setting.
CASE="wheel"
DIR="$(setupdir wheel)"
cp "$BUNDLED/TIMEZONE.DAT" "$DIR/"  # more zones than the list shows at once
start "$DIR"
waitfor "Exit: Esc"
keys F4
waitfor "Select City"
keys C-Home
findtext "Select City"
LISTROW=$((ROW + 1)) LISTCOL=$((COL))
FIRST="$(pane | sed -n "${LISTROW}p")"
wheeldown "$LISTCOL" $((LISTROW + 4))
settle
pane | sed -n "${LISTROW}p" | grep -q "Chicago IL" ||
  fail "one notch down: first row $(pane | sed -n "${LISTROW}p")"
wheelup "$LISTCOL" $((LISTROW + 4))
settle
[ "$(pane | sed -n "${LISTROW}p")" = "$FIRST" ] ||
  fail "down and up: first row $(pane | sed -n "${LISTROW}p")"
keys Enter   # the highlight was pushed to the fourth city and stayed there
waitfor "City\.*: Chicago IL"
keys F5
waitfor "Select Time Zone"
findtext "Select Time Zone"
ZONEROW=$((ROW + 1))
ZONEFIRST="$(pane | sed -n "${ZONEROW}p")"
wheeldown "$COL" $((ZONEROW + 2))
settle
[ "$(pane | sed -n "${ZONEROW}p")" != "$ZONEFIRST" ] || fail "zone list did not scroll"
rightclick "$COL" $((ZONEROW + 2))
waitfor "Exit: Esc"
pane | grep -q "Select Time Zone" && fail "right button did not close the zone list"
pane | grep -q "CST  -6:00" || fail "zone changed by the right button"
keys F1
waitfor "Version 1.2"
keys s
waitfor "Dawnix Configuration"
findtext "Dawnix Configuration"
for _ in 1 2 3 4 5; do wheeldown "$COL" "$ROW"; done
wheelup "$COL" "$ROW"
keys 4 F2
waitfor "Exit: Esc"
waitfor "Sun Rise: *[0-9]*:[0-9][0-9]:[0-9][0-9]"
keys Escape
checkend "$DIR" 0
[ "$(dd if="$DIR/DAWNIX.CFG" bs=1 skip=31 count=1 2>/dev/null)" = 4 ] || fail "DAWNIX.CFG time mode"

# --- The locale: in a UTF-8 locale today's frames; in the C locale the
# terminal's line-drawing set, and no byte that the locale cannot show.
for locale in C.UTF-8 C; do
  CASE="LANG=$locale"
  DIR="$(setupdir "locale-$locale")"
  LOG="$DIR/output.log"
  tm pipe-pane -O -t t "cat >'$LOG'"
  start "$DIR" LC_ALL= LC_CTYPE= LANG="$locale"
  waitfor "Exit: Esc"
  keys F4
  waitfor "Select City"
  settle
  SHOWN="$(panecolours)"
  keys Escape Escape
  checkend "$DIR" 0
  tm pipe-pane -t t
  if [ "$locale" = C.UTF-8 ]; then
    grep -q "╔[^S]*═*Select City" <<<"$SHOWN" || fail "double frame missing: $(grep "Select City" <<<"$SHOWN")"
    grep -q "▓" <<<"$SHOWN" || fail "no shaded background"
    LC_ALL=C grep -qa $'\xe2\x95\x94' "$LOG" || fail "no UTF-8 frame character sent"
  else
    LC_ALL=C grep -qa '[^[:print:][:cntrl:]]' "$LOG" && fail "bytes above 127 sent in the C locale: $(LC_ALL=C grep -ao '[^[:print:][:cntrl:]]' "$LOG" | head -3 | od -c | head -2)"
    grep -qa $'\x0e' "$LOG" || fail "the line-drawing set was not used"
    # tmux keeps the line-drawing cells as the set's letters, between SO
    # and SI when asked for the attributes.
    grep -qa $'\x0elqqq*\x0fSelect City\x0eqqq*k' <<<"$SHOWN" ||
      fail "line-drawing frame missing: $(grep -a "Select City" <<<"$SHOWN" | cat -v)"
    grep -qa $'\x0eaaaaaaaaaa' <<<"$SHOWN" || fail "no checker-board background"
  fi
done

# A terminal without a line-drawing set in the C locale: plain ASCII.
CASE="LANG=C on a terminal without line drawing"
DIR="$(setupdir locale-ascii)"
start "$DIR" LC_ALL= LC_CTYPE= LANG=C TERM=sun
waitfor "Exit: Esc"
SHOWN="$(pane)"
keys Escape
checkend "$DIR" 0
grep -q "+-*+" <<<"$SHOWN" || fail "no ASCII frame: $(sed -n 3p <<<"$SHOWN")"
LC_ALL=C grep -qa '[^[:print:]]' <<<"$SHOWN" && fail "characters beyond ASCII shown"

if [ "$FAILED" = 0 ]; then echo "dawnix terminal e2e: all passed"; fi
exit "$FAILED"
