#!/usr/bin/env bash
# dawnix whole, in a real terminal (tmux, 80 x 25), on hostile files and
# arguments: DAWNIX.CFG of every length and of random bytes, hostile
# CITIES.DAT and TIMEZONE.DAT, a program directory that cannot be written,
# very long arguments and program paths. Every run must end by itself with
# exit code 0 or 1 and the message that fits, the terminal given back.
#
#   dawnix_hostile.sh <built dawnix> <directory with CITIES.DAT and TIMEZONE.DAT>
set -uo pipefail
export LC_ALL=C.UTF-8  # the pane holds box characters: count characters, not bytes

PROGRAM="$(realpath "$1")"
DATA="$(realpath "$2")"
WORK="$(mktemp -d /tmp/dawnix_hostile.XXXXXX)"
# The user's own settings and places: this run's alone (none at first).
export XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"
SOCK="dawnix-hostile-$$"
MOUNTED=""
RUNAS=""  # a command that runs the program as another user
CASE=""
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"
fail_tag() { echo " ($CASE)"; }
# The cases make parts of WORK unwritable or mount over them.
cleanup_more() {
  [ -n "$MOUNTED" ] && umount "$MOUNTED" 2>/dev/null
  chattr -R -i "$WORK" 2>/dev/null
  chmod -R u+w "$WORK" 2>/dev/null
}

# Waits until the pane shows one of the fixed texts; prints which. ~10 s.
waitany() {
  local screen t
  for _ in $(seq 500); do
    screen="$(pane)"
    for t in "$@"; do
      if grep -qF -- "$t" <<<"$screen"; then
        echo "$t"
        return 0
      fi
    done
    sleep 0.02
  done
  return 1
}

tmux_shell

# A fresh directory with the program and the bundled databases.
setupdir() {  # setupdir <name>
  local dir="$WORK/$1"
  rm -rf "$WORK/home"  # no settings saved by an earlier case
  mkdir -p "$dir"
  cp "$PROGRAM" "$dir/dawnix"
  cp "$DATA/CITIES.DAT" "$DATA/TIMEZONE.DAT" "$dir/"
  echo "$dir"
}

# Starts the program in the pane: from dir, as the given program path, with
# the given arguments; exit code to rc.txt, standard error to stderr.txt
# (both in $WORK/run, which is always writable).
start() {  # start <dir> <program path> [args...]
  local dir="$1" path="$2"
  shift 2
  rm -rf "$WORK/run"
  mkdir -p "$WORK/run"
  tm send-keys -t t "clear; cd '$dir' && TERM=tmux-256color $RUNAS '$path' $* 2>'$WORK/run/stderr.txt'; echo \$? >'$WORK/run/rc.txt'" Enter
}

# After the end: exit code, standard error, and a terminal in its normal modes.
checkend() {  # checkend <expected exit code> [expected standard error, printf form]
  local code="$1" flags
  polluntil 100 hasfile "$WORK/run/rc.txt" || { fail "did not end"; pane >&2; tm send-keys -t t C-c; return 1; }
  [ "$(cat "$WORK/run/rc.txt")" = "$code" ] || fail "exit code $(cat "$WORK/run/rc.txt"), expected $code"
  if [ $# -ge 2 ]; then
    # A sanitizer build's note that it cannot name a program that lies too
    # deep is the sanitizer's, not the program's.
    grep -av '^==[0-9]*==WARNING: reading executable name failed' "$WORK/run/stderr.txt" >"$WORK/run/stderr.own"
    printf "$2" | cmp -s - "$WORK/run/stderr.own" ||
      fail "standard error: $(od -c "$WORK/run/stderr.txt" | head -3)"
  fi
  flags="$(modes)"
  [ "$flags" = "0 0 1" ] || fail "terminal modes after the end (alternate screen, mouse, cursor): $flags"
  ttysettings "$WORK/run/stty.txt" "shell did not answer" || return 1
  grep -qw icanon "$WORK/run/stty.txt" && grep -qw echo "$WORK/run/stty.txt" ||
    fail "terminal left without canonical input or echo"
}

# A run that reaches the screens: the city list first when the configured
# city is not found (Esc takes the main screen's default), then the main
# screen; a look into both lists and the about box, then Esc ends it.
session() {  # session <dir> <program path> [args...]
  start "$@"
  local seen
  seen="$(waitany "Select City" "Exit: Esc")" || { fail "no screen"; pane >&2; return 1; }
  if [ "$seen" = "Select City" ]; then
    tm send-keys -t t Escape
    sleep 0.1
  fi
  waitany "Exit: Esc" >/dev/null || { fail "no main screen"; pane >&2; return 1; }
  tm send-keys -t t F4 Down PageDown
  waitany "Select City" >/dev/null || fail "F4 opened no city list"
  tm send-keys -t t Escape
  sleep 0.1
  tm send-keys -t t F5 Down PageDown
  waitany "Select Time Zone" >/dev/null || fail "F5 opened no zone list"
  tm send-keys -t t Escape
  sleep 0.1
  tm send-keys -t t F1
  waitany "Version 1.2" >/dev/null || fail "F1 opened no about box"
  tm send-keys -t t c
  sleep 0.1
  tm send-keys -t t Escape
  checkend 0 ""
}

# Bytes of a fixed pseudo-random sequence (the same every run).
randombytes() {  # randombytes <count> <seed>
  RANDOM="$2"
  local i out=""
  for ((i = 0; i < $1; i++)); do out+="\\$(printf '%03o' $((RANDOM % 256)))"; done
  printf "$out"
}

# A valid DAWNIX.CFG: Chicago, CST, 24-hour times, day-first dates, column 3,
# the blue scheme, and the reserved bytes 37-99 all 'R'.
goodconfig() {
  printf 'Chicago IL              CSTFNSY4:D-\003B'
  printf 'R%.0s' $(seq 63)
}

# --- DAWNIX.CFG of every length, and of random bytes.
GOOD="$WORK/good.cfg"
goodconfig >"$GOOD"
CFGCASES="none 0 50 100 200 random100 random200 random37 directory"
[ "$(id -u)" != 0 ] && CFGCASES="$CFGCASES unreadable"  # root reads any file
for length in $CFGCASES; do
  CASE="DAWNIX.CFG $length"
  DIR="$(setupdir "cfg-$length")"
  case "$length" in
    none) ;;
    0) : >"$DIR/DAWNIX.CFG" ;;
    50 | 100) head -c "$length" "$GOOD" >"$DIR/DAWNIX.CFG" ;;
    200) { cat "$GOOD"; cat "$GOOD"; } >"$DIR/DAWNIX.CFG" ;;
    random*) randombytes "${length#random}" "${length#random}" >"$DIR/DAWNIX.CFG" ;;
    directory) mkdir "$DIR/DAWNIX.CFG" ;;
    unreadable) goodconfig >"$DIR/DAWNIX.CFG"; chmod 000 "$DIR/DAWNIX.CFG" ;;
  esac
  rm -rf "$WORK/before.cfg"
  [ -f "$DIR/DAWNIX.CFG" ] && [ -r "$DIR/DAWNIX.CFG" ] && cp "$DIR/DAWNIX.CFG" "$WORK/before.cfg"
  session "$DIR" ./dawnix
  CFG="$DIR/DAWNIX.CFG"
  case "$length" in
    directory)
      [ -d "$CFG" ] || fail "the directory in DAWNIX.CFG's place was replaced" ;;
    unreadable)
      chmod 600 "$CFG"
      cmp -s "$CFG" "$GOOD" || fail "the unreadable DAWNIX.CFG was replaced" ;;
    *)
      [ "$(stat -c %s "$CFG" 2>/dev/null)" = 100 ] || fail "DAWNIX.CFG is not 100 bytes after the run" ;;
  esac
  case "$length" in
    # The settings and reserved bytes as read are written back unchanged.
    100 | 200) cmp -s -n 100 "$CFG" "$WORK/before.cfg" || fail "DAWNIX.CFG changed" ;;
    50) cmp -s -n 50 "$CFG" "$WORK/before.cfg" || fail "the 50 bytes read were not kept" ;;
    random37) cmp -s -i 27 -n 10 "$CFG" "$WORK/before.cfg" || fail "the settings read were not kept" ;;
    random100 | random200) cmp -s -i 27 -n 73 "$CFG" "$WORK/before.cfg" || fail "settings or reserved bytes changed" ;;
  esac
done

# A DAWNIX.CFG that is a link to a device (to /dev/null, say) leaves the
# device as it is: only a regular file is ever replaced. (Only root can make
# a device node to try it on.)
if [ "$(id -u)" = 0 ] && mknod "$WORK/device" c 1 3 2>/dev/null; then
  CASE="DAWNIX.CFG a link to a device"
  DIR="$(setupdir cfg-device)"
  ln -s "$WORK/device" "$DIR/DAWNIX.CFG"
  session "$DIR" ./dawnix
  [ -c "$WORK/device" ] || fail "the device DAWNIX.CFG links to was replaced by a file"
  [ -L "$DIR/DAWNIX.CFG" ] || fail "the link was replaced"
fi

# --- Hostile databases.
expect_start_failure() {  # expect_start_failure <message, printf form>
  start "$DIR" ./dawnix
  checkend 1 "$1"
  [ -e "$DIR/DAWNIX.CFG" ] && fail "DAWNIX.CFG written after a start-up failure"
}
BUNDLED_CITIES="$DATA/CITIES.DAT"
CASE="CITIES.DAT a directory"
DIR="$(setupdir cities-dir)"; rm "$DIR/CITIES.DAT"; mkdir "$DIR/CITIES.DAT"
expect_start_failure 'Missing File CITIES.DAT.\r\n'
CASE="CITIES.DAT of random bytes"
DIR="$(setupdir cities-random)"; randombytes 3000 11 >"$DIR/CITIES.DAT"
expect_start_failure 'Invalid File: CITIES.DAT\r\n'
CASE="CITIES.DAT with a NUL line first"
DIR="$(setupdir cities-nul)"; { printf '\0\0\0\r\n'; cat "$BUNDLED_CITIES"; } >"$DIR/CITIES.DAT"
expect_start_failure 'Invalid File: CITIES.DAT\r\n'
CASE="CITIES.DAT with carriage returns only"
DIR="$(setupdir cities-cr)"; tr -d '\n' <"$BUNDLED_CITIES" >"$DIR/CITIES.DAT"
expect_start_failure 'Invalid File: CITIES.DAT\r\n'
CASE="CITIES.DAT with a line of 100 kB"
DIR="$(setupdir cities-long)"; { cat "$BUNDLED_CITIES"; head -c 100000 /dev/zero | tr '\0' A; printf '\r\n'; } >"$DIR/CITIES.DAT"
expect_start_failure 'Invalid File: CITIES.DAT\r\n'
if [ "$(id -u)" != 0 ]; then  # root reads any file
  CASE="CITIES.DAT unreadable"
  DIR="$(setupdir cities-locked)"; chmod 000 "$DIR/CITIES.DAT"
  expect_start_failure 'Missing File CITIES.DAT.\r\n'
fi
CASE="CITIES.DAT of 10 MB"
DIR="$(setupdir cities-10mb)"
for _ in $(seq 80); do cat "$BUNDLED_CITIES"; done | head -c 10000000 >"$DIR/CITIES.DAT"
session "$DIR" ./dawnix
CASE="CITIES.DAT without a final line end"
DIR="$(setupdir cities-nolf)"; head -c -1 "$BUNDLED_CITIES" >"$DIR/CITIES.DAT"
session "$DIR" ./dawnix
CASE="CITIES.DAT of comments only"
DIR="$(setupdir cities-none)"; printf '* no cities at all\r\n' >"$DIR/CITIES.DAT"
session "$DIR" ./dawnix

# Control characters in a city's name are drawn as the glyphs of their
# codes; none reaches the terminal as a control (no clearing, no title).
CASE="CITIES.DAT with control characters in names"
DIR="$(setupdir cities-controls)"
{
  printf 'A\033[2J\033]0;owned\007Ev\t\b\r Z  N35 28 W 97 31 CST Y    \r\n'
  printf 'B\000\001\177\200\377\233[31m             N35 28 W 97 31 C\033T Y    \r\n'
  cat "$BUNDLED_CITIES"
} >"$DIR/CITIES.DAT"
start "$DIR" ./dawnix
waitany "Select City" >/dev/null || fail "no city list"
waitany "A←[2J←]0;owned•Ev○◘♪ Z " >/dev/null || { fail "control characters not shown as glyphs"; pane >&2; }
[ "$(tm display -p -t t '#{pane_title}')" != owned ] || fail "a city name set the terminal's title"
tm send-keys -t t Down Enter
waitany "B ☺⌂Ç"$'\u00a0'"¢[31m" >/dev/null || { fail "the chosen name is not shown as glyphs"; pane >&2; }
pane | grep -qF "Sun Rise, Sun Set" || fail "the screen was cleared"
tm send-keys -t t Escape
checkend 0 ""

# Numbers far out of their ranges, and dashes for digits: each city is
# computed and shown without harm.
CASE="CITIES.DAT and TIMEZONE.DAT with values out of range"
DIR="$(setupdir out-of-range)"
cat >"$DIR/CITIES.DAT" <<'EOF2'
Big                     N99 99 W999 99 ZZZ Y    
Negative                N-9 -9 W-99 -9 ZZZ Y    
Pole                    N90 00 W  0 00 QQQ Y    
Dashes                  N-- -- W--- -- QQQ Y    
South                   S99 99 E999 99 QQQ Y    
EOF2
printf 'ZZZ far west                -99:99\r\nQQQ far east                 99:99\r\n' >"$DIR/TIMEZONE.DAT"
start "$DIR" ./dawnix
waitany "Select City" >/dev/null || fail "no city list"
tm send-keys -t t Enter
for k in 1 2 3 4 0; do
  tm send-keys -t t F4
  waitany "Select City" >/dev/null || fail "no city list"
  tm send-keys -t t Home
  for _ in $(seq $k); do tm send-keys -t t Down; done
  tm send-keys -t t Enter
  sleep 0.1
done
waitany "Big" >/dev/null || fail "the first city is not shown"
tm send-keys -t t Escape
checkend 0 ""

CASE="TIMEZONE.DAT a directory"
DIR="$(setupdir zones-dir)"; rm "$DIR/TIMEZONE.DAT"; mkdir "$DIR/TIMEZONE.DAT"
expect_start_failure 'Missing File TIMEZONE.DAT.\r\n'
CASE="TIMEZONE.DAT of 35 bytes"
DIR="$(setupdir zones-35)"; printf 'CST Central Time            -06:00\r' >"$DIR/TIMEZONE.DAT"
expect_start_failure 'Missing File TIMEZONE.DAT.\r\n'
CASE="TIMEZONE.DAT of random bytes"
DIR="$(setupdir zones-random)"; randombytes 3000 12 >"$DIR/TIMEZONE.DAT"
session "$DIR" ./dawnix
CASE="TIMEZONE.DAT of comments only"
DIR="$(setupdir zones-none)"; printf '* no zones at all, only this comment line\r\n' >"$DIR/TIMEZONE.DAT"
session "$DIR" ./dawnix
CASE="TIMEZONE.DAT with NULs and a line of 100 kB"
DIR="$(setupdir zones-long)"
{ head -c 100000 /dev/zero | tr '\0' A; printf '\r\n'; tr 'C' '\0' <"$DATA/TIMEZONE.DAT"; } >"$DIR/TIMEZONE.DAT"
session "$DIR" ./dawnix

# --- A program directory that cannot be written: the program runs, ends
# normally, and the old DAWNIX.CFG stays as it was, also after the user
# chose another city and accepted the setup screen (a restart).
CASE="read-only program directory"
DIR="$(setupdir readonly)"
goodconfig >"$DIR/DAWNIX.CFG"
cp "$DIR/DAWNIX.CFG" "$WORK/before.cfg"
# Without root the directory's permissions do it; as root, a read-only bind
# mount, else an immutable directory and file, else a run as an unprivileged
# user. DAWN_READONLY_METHOD (bind, immutable, setpriv) picks one by hand.
HOW=""
METHOD="${DAWN_READONLY_METHOD:-any}"
if [ "$(id -u)" != 0 ]; then
  chmod a-w "$DIR" "$DIR/DAWNIX.CFG" && HOW="permissions"
else
  if [[ "$METHOD" == any || "$METHOD" == bind ]]; then
    mkdir -p "$WORK/ro"
    if mount --bind "$DIR" "$WORK/ro" 2>/dev/null; then
      MOUNTED="$WORK/ro"
      if mount -o remount,ro,bind "$WORK/ro" 2>/dev/null; then
        DIR="$WORK/ro"
        HOW="read-only bind mount"
      else
        umount "$WORK/ro" && MOUNTED=""
      fi
    fi
  fi
  if [ -z "$HOW" ] && [[ "$METHOD" == any || "$METHOD" == immutable ]] &&
    chattr +i "$DIR/DAWNIX.CFG" "$DIR" 2>/dev/null; then
    HOW="immutable directory and file"
  fi
  if [ -z "$HOW" ] && [[ "$METHOD" == any || "$METHOD" == setpriv ]] &&
    setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    chmod 755 "$WORK" && chmod 755 "$DIR" && chmod 644 "$DIR"/*.DAT "$DIR/DAWNIX.CFG"
    # The user's own directories, which nobody may write.
    mkdir -p "$WORK/home" && chown nobody:nogroup "$WORK/home"
    RUNAS="setpriv --reuid=nobody --regid=nogroup --clear-groups"
    HOW="run as the user nobody"
  fi
fi
if [ -z "$HOW" ]; then
  echo "read-only program directory: skipped (no way to make one here)"
else
  echo "read-only program directory: $HOW"
  start "$DIR" ./dawnix
  waitany "Exit: Esc" >/dev/null || fail "no main screen"
  tm send-keys -t t F4 Down Down Enter
  sleep 0.2
  tm send-keys -t t F1
  waitany "Version 1.2" >/dev/null || fail "no about box"
  tm send-keys -t t s
  waitany "Dawnix Configuration" >/dev/null || fail "no setup screen"
  tm send-keys -t t F2
  sleep 0.3
  waitany "Exit: Esc" >/dev/null || fail "no main screen after the restart"
  tm send-keys -t t Escape
  checkend 0 ""
  cmp -s "$DIR/DAWNIX.CFG" "$WORK/before.cfg" || fail "DAWNIX.CFG changed"
  [ "$(ls "$DIR" | wc -l)" = 4 ] || fail "files left behind: $(ls "$DIR")"
  # The settings went to the user's own file instead, which the next start reads.
  OWN="$XDG_CONFIG_HOME/dawnix/DAWNIX.CFG"
  [ "$(stat -c %s "$OWN" 2>/dev/null)" = 100 ] || fail "the settings were not saved in the user's file"
  cmp -s "$OWN" "$WORK/before.cfg" && fail "the user's file holds the old settings"
  [ "$(stat -c %a "$XDG_CONFIG_HOME/dawnix")" = 700 ] || fail "the user's directory is not private"
  # The shell leaves the directory, so that it can be unmounted.
  tm send-keys -t t "cd '$WORK'" Enter
  sleep 0.2
  [ -n "$MOUNTED" ] && umount "$MOUNTED" && MOUNTED=""
  chattr -i "$DIR" "$DIR/DAWNIX.CFG" 2>/dev/null
  chmod u+w "$DIR" 2>/dev/null
  RUNAS=""
fi

# --- Long arguments.
# The shell in the pane reads them from a file.
head -c 100000 /dev/zero | tr '\0' x >"$WORK/long.txt"
LONG="\"\$(cat '$WORK/long.txt')\""
CASE="an argument of 100 kB without option letters"
DIR="$(setupdir longarg)"
session "$DIR" ./dawnix "$LONG"
CASE="an argument of 100 kB that asks for the usage text"
start "$DIR" ./dawnix "${LONG}h"
checkend 1
grep -q "Usage:" "$WORK/run/stderr.txt" || fail "no usage text"
CASE="two arguments of 100 kB"
start "$DIR" ./dawnix "$LONG" "$LONG"
checkend 1
grep -q "Usage:" "$WORK/run/stderr.txt" || fail "no usage text"

# --- Long program paths: a program deeper than any one path can name,
# started by a path relative to a directory near it.
CASE="a program path longer than the system's limit"
DEEP="$WORK/deep"
mkdir -p "$DEEP"
PART="$(head -c 200 /dev/zero | tr '\0' d)"
(
  cd "$DEEP" || exit 1
  for _ in $(seq 15); do mkdir "$PART" && cd "$PART" || exit 1; done
  for _ in $(seq 10); do mkdir "$PART" && cd "$PART" || exit 1; done
  cp "$PROGRAM" dawnix && cp "$DATA/CITIES.DAT" "$DATA/TIMEZONE.DAT" . && goodconfig >DAWNIX.CFG
) || fail "could not make the deep directory"
HALF="$DEEP"
for _ in $(seq 15); do HALF="$HALF/$PART"; done
BELOW="."
for _ in $(seq 10); do BELOW="$BELOW/$PART"; done
start "$HALF" "$BELOW/dawnix"
waitany "Chicago IL" >/dev/null || { fail "the configured city is not shown"; pane >&2; }
tm send-keys -t t Escape
checkend 0 ""
# rm copes with paths deeper than the limit.

if [ "$FAILED" = 0 ]; then echo "all hostile runs passed"; fi
exit "$FAILED"
