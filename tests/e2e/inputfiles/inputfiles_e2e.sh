#!/usr/bin/env bash
# Both programs in a real terminal (tmux at 80 x 25) on input files that
# used to reach past them: control bytes in a chart, files that are no
# regular files, a signal in the middle of saving DAWNIX.CFG, stale
# temporary files, blanks in the city list's type-ahead and a byte order mark.
#   inputfiles_e2e.sh <built dawnix> <built dawntab> <build directory> <fixture directory>
set -uo pipefail
export LC_ALL=C.UTF-8

DAWNIX="$1"
DAWNTAB="$2"
BUILD="$3"
FIXTURE="$4"
WORK="$(mktemp -d /tmp/inputfiles_e2e.XXXXXX)"
SOCK="inputfiles-e2e-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"

tmux_shell
tm set-option -t t remain-on-exit off >/dev/null
tm set-option -g allow-rename on >/dev/null 2>&1
tm set-option -g set-titles on >/dev/null 2>&1

# Runs a command line from dir in a fresh shell (a program that hung in the
# case before is killed with the old one); its exit code goes to rc.txt.
run() {  # run <dir> <command line>
  local dir="$1"; shift
  rm -f "$dir/rc.txt"
  tm respawn-pane -k -t t "$TMUX_SHELL"
  waitfor '^\$'
  tm send-keys -t t "clear; cd '$dir' && $*; echo \$? >rc.txt" Enter
}

# dawnix has ended: its exit code, and the terminal back in its normal mode.
checkend() {  # checkend <dir> <expected exit code> <what>
  local dir="$1" code="$2" what="$3" flags
  waitfile "$dir/rc.txt" 50 || { tm send-keys -t t C-c; return 1; }
  [ "$(cat "$dir/rc.txt")" = "$code" ] || fail "$what: exit code $(cat "$dir/rc.txt"), expected $code"
  flags="$(modes)"
  [ "$flags" = "0 0 1" ] || fail "$what: terminal modes after the end (alternate screen, mouse, cursor): $flags"
}

setupdir() {  # setupdir <name>: the programs and the fixture databases
  local dir="$WORK/$1"
  mkdir -p "$dir"
  cp "$DAWNIX" "$dir/dawnix"
  cp "$DAWNTAB" "$dir/dawntab"
  cp "$FIXTURE/CITIES.DAT" "$FIXTURE/TIMEZONE.DAT" "$dir/"
  printf '000 M 4 C 1 1 / :\r\nC24 Z3 D8 R8\r\n' >"$dir/DAWNTAB.CFG"
  echo "$dir"
}

# A valid DAWNIX.CFG that names Oklahoma City, so no city list opens first.
goodconfig() {
  { printf 'Oklahoma City OK        CSTFNSY2:M/\016C'; head -c 63 /dev/zero; } 
}

# --- A chart whose city field holds a title sequence: printed to the
# terminal, it must not change the title.
DIR="$(setupdir title)"
printf 'Oklahoma City OK          01/21/2026\r\n     \033]2;pwn\007\033]0;pwn\007     01/21/2026\r\n' >"$DIR/TITLE.DRV"
run "$DIR" "sleep 0.5; ./dawntab TITLE.DRV"
tm select-pane -t t -T "before"
waitfile "$DIR/rc.txt" 50
[ "$(cat "$DIR/rc.txt")" = 0 ] || fail "title chart: exit code $(cat "$DIR/rc.txt")"
waitfor "?]2;pwn??]0;pwn?"
TITLE="$(tm display -p -t t '#{pane_title}')"
[ "$TITLE" = before ] || fail "the chart changed the terminal's title to '$TITLE'"

# --- Data files that are no regular files: dawnix reports them at once,
# gives the terminal back and writes no DAWNIX.CFG.
for CASE in "CITIES.DAT fifo" "CITIES.DAT zero" "TIMEZONE.DAT fifo" "CITIES.DAT directory"; do
  set -- $CASE
  NAME="$1" KIND="$2"
  DIR="$(setupdir "nofile-$NAME-$KIND")"
  rm "$DIR/$NAME"
  case "$KIND" in
    fifo) mkfifo "$DIR/$NAME" ;;
    zero) ln -s /dev/zero "$DIR/$NAME" ;;
    directory) mkdir "$DIR/$NAME" ;;
  esac
  run "$DIR" "TERM=tmux-256color ./dawnix 2>stderr.txt"
  checkend "$DIR" 1 "$NAME as a $KIND"
  EXPECTED="Missing File $NAME."
  [ "$(tr -d '\r' <"$DIR/stderr.txt" 2>/dev/null)" = "$EXPECTED" ] ||
    fail "$NAME as a $KIND: message $(od -c "$DIR/stderr.txt" | head -2)"
  [ -e "$DIR/DAWNIX.CFG" ] && fail "$NAME as a $KIND: DAWNIX.CFG written"
done
# And dawntab, run in the terminal too.
DIR="$(setupdir nofile-dawntab)"
rm "$DIR/DAWNTAB.CFG" && mkfifo "$DIR/DAWNTAB.CFG"
printf 'Oklahoma City OK          01/21/2026\r\n' >"$DIR/TEST.DRV"
run "$DIR" "./dawntab TEST.DRV 2>stderr.txt"
waitfile "$DIR/rc.txt" 50 || tm send-keys -t t C-c
[ "$(cat "$DIR/rc.txt" 2>/dev/null)" = 1 ] || fail "DAWNTAB.CFG as a FIFO: exit code $(cat "$DIR/rc.txt" 2>/dev/null)"
grep -q "Missing File: DAWNTAB.CFG\." "$DIR/stderr.txt" || fail "DAWNTAB.CFG as a FIFO: no message"

# --- A signal in the middle of the save: no limit on the file size the
# program may write (ulimit -f 0) makes the first write of the new
# DAWNIX.CFG raise SIGXFSZ, whose default action ends the program.
DIR="$(setupdir signalsave)"
goodconfig >"$DIR/DAWNIX.CFG"
cp "$DIR/DAWNIX.CFG" "$WORK/before.cfg"
run "$DIR" "(ulimit -f 0; TERM=tmux-256color exec ./dawnix 2>stderr.txt)"
waitfor "Sun Rise:"
tm send-keys -t t Escape
checkend "$DIR" 153 "SIGXFSZ in the save"   # 128 + SIGXFSZ (25)
LEFT="$(cd "$DIR" && ls -d DAWNIX.CFG.* 2>/dev/null)"
[ -z "$LEFT" ] || fail "a signal in the save left $LEFT"
cmp -s "$DIR/DAWNIX.CFG" "$WORK/before.cfg" || fail "a signal in the save changed DAWNIX.CFG"

# --- Stale temporary files of earlier saves go at the next start; a fresh
# one (a save going on right now) and a user's own copy stay.
DIR="$(setupdir stale)"
goodconfig >"$DIR/DAWNIX.CFG"
printf x >"$DIR/DAWNIX.CFG.Old123"
printf x >"$DIR/DAWNIX.CFG.backup"
touch -d '2 minutes ago' "$DIR/DAWNIX.CFG.Old123" "$DIR/DAWNIX.CFG.backup"
printf x >"$DIR/DAWNIX.CFG.New123"
run "$DIR" "TERM=tmux-256color ./dawnix 2>stderr.txt"
waitfor "Sun Rise:"
[ -e "$DIR/DAWNIX.CFG.Old123" ] && fail "a stale temporary file was not removed"
[ -e "$DIR/DAWNIX.CFG.New123" ] || fail "a fresh temporary file was removed"
[ -e "$DIR/DAWNIX.CFG.backup" ] || fail "the user's DAWNIX.CFG.backup was removed"
tm send-keys -t t Escape
checkend "$DIR" 0 "stale files"

# --- Type-ahead with a blank, on the bundled cities: "san j" reaches San
# Jose, not a name beginning with j.
DIR="$(setupdir typeahead)"
cp "$BUILD/CITIES.DAT" "$BUILD/TIMEZONE.DAT" "$DIR/"
run "$DIR" "TERM=tmux-256color ./dawnix 2>stderr.txt"
waitfor "Select City"
tm send-keys -t t -l "san j"
sleep 0.3
tm send-keys -t t Enter
waitfor "City\.*: San Jose CA"
tm send-keys -t t Escape
checkend "$DIR" 0 "type-ahead"

# --- A byte order mark before the first (comment) line of CITIES.DAT.
DIR="$(setupdir bom)"
{ printf '\357\273\277'; cat "$FIXTURE/CITIES.DAT"; } >"$DIR/CITIES.DAT"
{ printf '\357\273\277'; cat "$FIXTURE/TIMEZONE.DAT"; } >"$DIR/TIMEZONE.DAT"
run "$DIR" "TERM=tmux-256color ./dawnix 2>stderr.txt"
waitfor "Anchorage AK"
tm send-keys -t t Escape
waitfor "Sun Rise:"
tm send-keys -t t Escape
checkend "$DIR" 0 "byte order mark"
[ -s "$DIR/stderr.txt" ] && fail "byte order mark: message $(cat "$DIR/stderr.txt")"

if [ "$FAILED" = 0 ]; then echo "input files e2e: all passed"; fi
exit "$FAILED"
