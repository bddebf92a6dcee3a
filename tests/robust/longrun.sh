#!/usr/bin/env bash
# dawnix through a long scripted run in a real terminal (tmux, 80 x 25):
# keys and raw SGR mouse reports over every screen (the main screen's date
# field, the city list, the zone list, the about box, the setup screen) and a
# setup restart at the end of every round. After each window closes, the
# screen (text and colours) must be what it was before the window opened;
# the program must keep answering; and its resident size must not grow from
# restart to restart.
#
#   longrun.sh <built dawnix> <directory with CITIES.DAT and TIMEZONE.DAT> [restarts]
#
# restarts defaults to 15 (a short run for the test suite). For the big run:
#   longrun.sh build/dawnix build 200
# The resident size is reported after restart 10 (or half the run, when it
# is shorter) and after the last; growth beyond LONGRUN_RSS_SLACK_KB (512)
# between the two fails the run (not checked for a sanitizer build).
set -uo pipefail
export LC_ALL=C.UTF-8  # the pane holds box characters: count characters, not bytes

PROGRAM="$(realpath "$1")"
DATA="$(realpath "$2")"
RESTARTS="${3:-15}"
SLACK_KB="${LONGRUN_RSS_SLACK_KB:-512}"

WORK="$(mktemp -d /tmp/dawnix_longrun.XXXXXX)"
# The user's own settings and places: this run's alone (none at first).
export XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"
SOCK="dawnix-longrun-$$"
TMUX_FAIL_HARD=1  # each round builds on the one before
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"

KEYS=0     # keys sent
MICE=0     # mouse reports sent
CHECKS=0   # restorations compared
ROUND=0

fail_tag() { echo " (round $ROUND)"; }
alive() { kill -0 "$PID" 2>/dev/null; }

# Waits (up to ~10 s) until the pane shows the fixed text, failing at once
# when the program has ended meanwhile.
waitfor() {
  for _ in $(seq 500); do
    pane | grep -qF -- "$1" && return 0
    alive || fail "the program ended while waiting for: $1"
    sleep 0.02
  done
  fail "timed out waiting for: $1"
}
# Waits until the pane no longer shows the text.
waitgone() {
  for _ in $(seq 500); do
    pane | grep -qF -- "$1" || return 0
    sleep 0.02
  done
  fail "timed out waiting for '$1' to go"
}
# Waits until the pane, colours included, equals the given capture.
waitsame() {  # waitsame <capture> <what closed>
  local now=""
  for _ in $(seq 250); do
    now="$(panecolours)"
    [ "$now" = "$1" ] && { CHECKS=$((CHECKS + 1)); return 0; }
    alive || fail "the program ended after: $2"
    sleep 0.02
  done
  diff <(echo "$1") <(echo "$now") | sed 's/\x1b\[[0-9;]*m//g' >&2
  fail "the screen beneath was not restored after: $2"
}

keys() { tm send-keys -t t "$@"; KEYS=$((KEYS + $#)); }
text() { tm send-keys -t t -l "$1"; KEYS=$((KEYS + ${#1})); }
# A press and a release of the left button at a 1-based cell, as one write.
click() {
  tm send-keys -t t -l $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"
  MICE=$((MICE + 2))
}
# Mouse reports that choose nothing: motion, a right-button press and
# release, wheel turns.
stray() {
  local c="$1" r="$2"
  tm send-keys -t t -l $'\e'"[<35;$c;${r}M"$'\e'"[<2;$c;${r}M"$'\e'"[<2;$c;${r}m"$'\e'"[<64;$c;${r}M"$'\e'"[<65;$c;${r}M"
  MICE=$((MICE + 5))
}
# In a pick list the right button is Esc: only motion and wheel turns there.
straylist() {
  local c="$1" r="$2"
  tm send-keys -t t -l $'\e'"[<35;$c;${r}M"$'\e'"[<64;$c;${r}M"$'\e'"[<65;$c;${r}M"$'\e'"[<65;$c;${r}M"
  MICE=$((MICE + 4))
}
# A right-button press and release at a 1-based cell.
rightclick() {
  tm send-keys -t t -l $'\e'"[<2;$1;$2M"$'\e'"[<2;$1;$2m"
  MICE=$((MICE + 2))
}

# A burst of keys drawn from a set, the same for the same round.
burst() {  # burst <count> <key>...
  local n="$1" picked=()
  shift
  local set=("$@")
  RANDOM=$((ROUND * 7919 + n))
  for ((i = 0; i < n; i++)); do picked+=("${set[RANDOM % ${#set[@]}]}"); done
  keys "${picked[@]}"
}
LISTKEYS=(Up Down Up Down PageUp PageDown Home End Left Right Tab a m s z 1 9 Space BSpace)
FIELDKEYS=(Up Down Tab BTab Left Right Home End BSpace Delete a y n 2 4 : / - . 0 5 F Y B C D M W)

# Sets ROW and COL to the 1-based cell of the first place the text shows.
findtext() {
  local line n=0 prefix
  while IFS= read -r line; do
    n=$((n + 1))
    if [[ "$line" == *"$1"* ]]; then
      prefix="${line%%"$1"*}"
      ROW=$n
      COL=$((${#prefix} + 1))
      return 0
    fi
  done < <(pane)
  fail "not on the screen: $1"
}

rss() { awk '/^VmRSS/ {print $2}' "/proc/$PID/status"; }

# --- Start: no DAWNIX.CFG yet, so the city list opens first.
cp "$PROGRAM" "$WORK/dawnix"
cp "$DATA/CITIES.DAT" "$DATA/TIMEZONE.DAT" "$WORK/"
tmux_shell
tm send-keys -t t "clear; cd '$WORK' && TERM=tmux-256color ./dawnix 2>stderr.txt; echo \$? >rc.txt" Enter
PID=""
for _ in $(seq 250); do
  PID="$(pgrep -P "$(tm display -p -t t '#{pane_pid}')" -x dawnix)" && break
  sleep 0.02
done
[ -n "$PID" ] || fail "dawnix did not start"
waitfor "Select City"
keys Enter
waitgone "Select City"
waitfor "Exit: Esc"

# The main screen's date field: today's date retyped with other days, in
# whatever order the current date mode asks.
typedate() {
  local day month
  day=$(printf '%02d' $((ROUND % 28 + 1)))
  month=$(printf '%02d' $((ROUND % 12 + 1)))
  findtext "Date ("
  local mask
  mask="$(pane | sed -n "${ROW}p")"
  case "$mask" in
    *"(dd"*) text "$day$month"2026 ;;
    *"(yyyy"*) text 2026"$month$day" ;;
    *) text "$month$day"2026 ;;
  esac
  keys Home Right Right End Left Enter
  settle 0.03 250
}

# A pick list: opened by its key or by a click on its button, moved through
# with keys and clicks on its scroll bar, then closed with Esc (the screen
# beneath must come back) or, now and then, left with Enter on a choice.
picklist() {  # picklist <key> <button text> <title>
  local key="$1" button="$2" title="$3" before
  settle 0.03 250
  before="$(panecolours)"
  if ((ROUND % 2)); then
    keys "$key"
  else
    findtext "$button"
    click "$COL" "$ROW"
  fi
  waitfor "$title"
  findtext "$title"
  local top=$((ROW + 1)) bottom=$((ROW + 17)) bar
  # The scroll bar: the column of the up arrow on the list's first row.
  bar=$(pane | sed -n "${top}p")
  bar="${bar%%▲*}"
  bar=$((${#bar} + 1))
  keys Down Down Down PageDown PageDown Up PageUp End Up Up Home Down
  text "${ROUND:0:1}b"
  keys Down PageDown
  click "$bar" "$bottom"
  click "$bar" "$bottom"
  click "$bar" $((bottom - 3))
  click "$bar" "$top"
  straylist "$bar" $((top + 5))
  straylist 2 2
  burst 40 "${LISTKEYS[@]}"
  keys PageDown Down
  if ((ROUND % 3 == 2)); then
    keys Enter  # a new city or zone: the main screen shows it
    waitgone "$title"
  elif ((ROUND % 3 == 1)); then
    keys Escape
    waitsame "$before" "$title"
  else
    rightclick 2 2  # the right button leaves the list as Esc does
    waitsame "$before" "$title (right button)"
  fi
}

# The about box: its ignored keys and clicks, then Continue by key or click.
aboutbox() {
  local before
  settle 0.03 250
  before="$(panecolours)"
  keys F1
  waitfor "Version 1.2"
  keys Tab Left Right x y F1 F4 Tab
  findtext "Version 1.2"
  click "$COL" "$ROW"
  stray "$COL" $((ROW + 3))
  if ((ROUND % 2)); then
    keys c
  else
    findtext "Continue"
    click "$COL" "$ROW"
  fi
  waitsame "$before" "about box"
}

# The setup screen: wanders through the fields with good and bad input and
# is left with Esc, which must change nothing.
setupcancel() {
  local before
  settle 0.03 250
  before="$(panecolours)"
  keys F1
  waitfor "Version 1.2"
  keys s
  waitfor "Dawnix Configuration"
  keys Down Down Tab Up
  text "X Q"
  keys Down Down Down Down
  text "z99"
  keys Up Tab BTab F4 F1
  burst 40 "${FIELDKEYS[@]}"
  findtext "Dawnix Configuration"
  stray "$COL" $((ROW + 4))
  keys Escape
  waitgone "Dawnix Configuration"
  waitsame "$before" "setup screen (Esc)"
}

# Accepts the setup screen with new values, which restarts the program.
TIMEMODES=(2 4)
DATEMODES=(M D Y)
SEPARATORS=(/ - .)
COLUMNS=(14 05 27 01 20)
SCHEMES=(C W B)
setuprestart() {
  keys F1
  waitfor "Version 1.2"
  if ((ROUND % 2)); then
    keys s
  else
    findtext "Setup"
    click "$COL" "$ROW"
  fi
  waitfor "Dawnix Configuration"
  # All ten fields in their order; each full field moves on to the next.
  text "FNSY${TIMEMODES[ROUND % 2]}:${DATEMODES[ROUND % 3]}${SEPARATORS[ROUND % 3]}${COLUMNS[ROUND % 5]}${SCHEMES[ROUND % 3]}"
  if ((ROUND % 4 == 3)); then
    findtext "Proceed: F2"
    click "$COL" "$ROW"
  else
    keys F2
  fi
  waitgone "Dawnix Configuration"
  waitfor "Exit: Esc"
  waitgone "Version 1.2"
  # The new pass shows the new date mode and separator in the date's label.
  local sep="${SEPARATORS[ROUND % 3]}" label
  case "${DATEMODES[ROUND % 3]}" in
    M) label="mm${sep}dd${sep}yyyy" ;;
    D) label="dd${sep}mm${sep}yyyy" ;;
    Y) label="yyyy${sep}mm${sep}dd" ;;
  esac
  waitfor "Date ($label):"
}

RSS_MID=""
MID=$((RESTARTS < 20 ? RESTARTS / 2 : 10))
((MID < 1)) && MID=1
START_TIME=$SECONDS
for ((ROUND = 1; ROUND <= RESTARTS; ROUND++)); do
  typedate
  picklist F4 "City: F4" "Select City"
  picklist F5 "Zone: F5" "Select Time Zone"
  aboutbox
  setupcancel
  setuprestart
  if ((ROUND == MID)); then
    settle 0.03 250
    RSS_MID="$(rss)"
  fi
done
settle 0.03 250
RSS_END="$(rss)"

# Leave normally: exit code 0, the terminal back in its normal modes.
keys Escape
for _ in $(seq 250); do
  alive || break
  sleep 0.02
done
alive && fail "still running after Esc"
polluntil 50 hasfile "$WORK/rc.txt"
status="$(cat "$WORK/rc.txt")"
[ "$status" = 0 ] || fail "exit status $status; stderr: $(cat "$WORK/stderr.txt")"
flags="$(modes)"
[ "$flags" = "0 0 1" ] || fail "terminal modes after the end (alternate screen, mouse, cursor): $flags"
ttysettings "$WORK/stty.txt"
grep -qw icanon "$WORK/stty.txt" && grep -qw echo "$WORK/stty.txt" ||
  fail "terminal left without canonical input or echo"
[ "$(stat -c %s "$WORK/DAWNIX.CFG")" = 100 ] || fail "DAWNIX.CFG is not 100 bytes"

echo "rounds: $RESTARTS (setup restarts), keys: $KEYS, mouse reports: $MICE," \
  "restorations compared: $CHECKS, time: $((SECONDS - START_TIME)) s"
echo "resident size: ${RSS_MID} kB after restart $MID, ${RSS_END} kB after restart $RESTARTS"
# A sanitizer build holds freed memory back on purpose: its size says
# nothing of the program's own.
if grep -q __asan_init "$PROGRAM"; then
  echo "(sanitizer build: resident size not checked)"
elif ((RSS_END > RSS_MID + SLACK_KB)); then
  echo "FAIL: resident size grew by $((RSS_END - RSS_MID)) kB" >&2
  exit 1
fi
exit 0
