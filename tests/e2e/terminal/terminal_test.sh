#!/usr/bin/env bash
# Runs the terminal demo in a private tmux server at 80 x 25 and checks what
# the user would see: box characters at their places, the colours, and a
# terminal given back in its normal state after a normal end, after ending
# signals and while stopped; terminals it cannot run in are refused.
set -euo pipefail
export LC_ALL=C.UTF-8  # the box glyphs count as one character each
demo="$1"

SOCK="dawn-term-$$"
WORK="$(mktemp -d)"
TMUX_FAIL_HARD=1  # under set -e: the first failed check ends the run
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
# The demo of the case in hand, which may ignore hang-ups or be stopped when a
# check fails: ended with the server.
cleanup_more() { [ -s "$WORK/pid" ] && kill -KILL "$(cat "$WORK/pid")" 2>/dev/null; }

# The pane's terminal state, as tmux sees it, and the tty settings.
check_restored() {
  local label="$1"
  local flags
  flags="$(modes)"
  [ "$flags" = "0 0 1" ] || fail "$label: alternate/mouse/cursor flags are '$flags', want '0 0 1'"
  ttysettings "$WORK/stty"
  grep -qw icanon "$WORK/stty" || fail "$label: terminal left without icanon"
  grep -qw echo "$WORK/stty" || fail "$label: terminal left without echo"
  grep -qw isig "$WORK/stty" || fail "$label: terminal left without isig"
}

# Not a terminal at all: one line on standard error, status 1.
if "$demo" < /dev/null > "$WORK/out" 2> "$WORK/err"; then fail "ran without a terminal"; fi
[ "$(wc -l < "$WORK/err")" -eq 1 ] && grep -q "no terminal" "$WORK/err" || fail "no-terminal message: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "wrote to standard output without a terminal"

tmux_shell -c "$WORK" "ulimit -c 0; exec $TMUX_SHELL"
# A 16-colour terminal: the PC colours as the terminal's own sixteen.
tm send-keys -t t "clear; TERM=xterm-16color $demo; echo exit=\$? > $WORK/exit" Enter
waittext "Press a key to end"

screen="$(pane)"
row() { sed -n "$1p" <<<"$screen"; }
# Cyan window: double frame from column 3 to 30 on rows 2 to 8, titled.
[[ "$(row 2)" == "▓▓╔══════════ Cyan ══════════╗▓"* ]] || fail "row 2: $(row 2)"
[[ "$(row 4)" == "▓▓║ Double frame             ║▓▓▓▓▓┌"* ]] || fail "row 4: $(row 4)"
[[ "$(row 8)" == "▓▓╚══════════════════════════╝▓"* ]] || fail "row 8: $(row 8)"
# White window: single frame, columns 36 to 62, rows 4 to 10.
[[ "$(row 10)" == "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓└─────────────────────────┘▓"* ]] || fail "row 10: $(row 10)"
[[ "$(row 13)" == "▓▓▓▓▓▓▓▓▓╔════════════════ Blue ═════════════════╗▓"* ]] || fail "row 13: $(row 13)"

# While it runs: alternate screen, mouse reporting in SGR form, cursor hidden.
flags="$(tm display -p -t t '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}')"
[ "$flags" = "1 1 1 0" ] || fail "running: alternate/mouse/sgr/cursor flags are '$flags'"

colours="$(panecolours)"
crow() { sed -n "$1p" <<<"$colours"; }
esc=$'\e'
# Cyan frame 3Fh: bright white on cyan; the background 70h: black on light grey.
[[ "$(crow 2)" == *"${esc}[97m${esc}[46m╔"* ]] || fail "cyan frame colours: $(crow 2 | cat -v)"
[[ "$(crow 2)" == *"${esc}[30m${esc}[47m▓"* ]] || fail "background colours: $(crow 2 | cat -v)"
# Shadow 08h: dark grey on black, one row below the cyan window.
[[ "$(crow 9)" == *"${esc}[90m${esc}[40m▓"* ]] || fail "shadow colours: $(crow 9 | cat -v)"
# White window frame 7Fh: bright white on the light grey already set by the
# background cells before it (tmux sends only what changes); blue frame 17h.
[[ "$(crow 4)" == *"${esc}[30m${esc}[47m▓▓▓▓${esc}[97m┌"* ]] || fail "white frame colours: $(crow 4 | cat -v)"
[[ "$(crow 13)" == *"${esc}[37m${esc}[44m╔"* ]] || fail "blue frame colours: $(crow 13 | cat -v)"

# A smaller terminal shows a notice with the size needed and the size now;
# back at full size, the whole screen again.
tm resize-window -t t -x 60 -y 20
for _ in $(seq 50); do
  small="$(pane)"
  grep -q "Now: *60 x 20" <<<"$small" && break
  sleep 0.1
done
grep -q "The terminal is too small" <<<"$small" || fail "60x20: no notice"
grep -q "Needed: 80 x 25" <<<"$small" || fail "60x20: size needed not shown"
grep -q "Now: *60 x 20" <<<"$small" || fail "60x20: size now not shown"
grep -q "Cyan\|▓" <<<"$small" && fail "60x20: part of the screen shown under the notice"
tm resize-window -t t -x 80 -y 24
for _ in $(seq 50); do
  pane | grep -q "Now: *80 x 24" && break
  sleep 0.1
done
pane | grep -q "Now: *80 x 24" || fail "80x24: notice not updated"
tm resize-window -t t -x 80 -y 25
for _ in $(seq 50); do
  [ "$(pane)" = "$screen" ] && break
  sleep 0.1
done
[ "$(pane)" = "$screen" ] || fail "screen not redrawn after growing back to 80x25"

# A larger terminal shows the screen centred, the rest blank, also after
# another resize.
centred() {  # centred <columns> <rows>: waits for the screen centred in that size
  local cols="$1" rows="$2" top left want got
  top=$(( (rows - 25) / 2 )) left=$(( (cols - 80) / 2 ))
  tm resize-window -t t -x "$cols" -y "$rows"
  want="$(for ((i = 0; i < top; i++)); do echo; done
          sed "s/^/$(printf '%*s' "$left" '')/" <<<"$screen"
          for ((i = 0; i < rows - 25 - top; i++)); do echo; done)"
  for _ in $(seq 50); do
    got="$(pane | sed 's/ *$//')"
    [ "$got" = "$(sed 's/ *$//' <<<"$want")" ] && return 0
    sleep 0.1
  done
  fail "${cols}x${rows}: screen not centred"
}
centred 100 31
centred 91 28
tm resize-window -t t -x 80 -y 25
for _ in $(seq 50); do
  [ "$(pane)" = "$screen" ] && break
  sleep 0.1
done
[ "$(pane)" = "$screen" ] || fail "screen not redrawn at 80x25 after a larger size"

# A key ends the demo normally.
tm send-keys -t t q
waitfile "$WORK/exit"
grep -qx "exit=0" "$WORK/exit" || fail "normal end: $(cat "$WORK/exit")"
check_restored "normal end"

# A run ended by a signal gives the terminal back as well, and still ends
# by that signal (status 128 + its number).
killed_run() {
  local sig="$1" want="$2"
  rm -f "$WORK/exit" "$WORK/pid"
  tm send-keys -t t "clear; TERM=tmux-256color sh -c 'echo \$\$ > $WORK/pid; exec $demo'; echo exit=\$? > $WORK/exit" Enter
  waittext "Press a key to end"
  waitfile "$WORK/pid"
  kill "-$sig" "$(cat "$WORK/pid")"
  waitfile "$WORK/exit"
  grep -qxE "exit=($want)" "$WORK/exit" || fail "SIG$sig end: $(cat "$WORK/exit")"
  check_restored "SIG$sig"
}
killed_run TERM 143
killed_run HUP 129
# A crash signal goes on to the handler that was there before the terminal
# started: in the sanitizer build that one reports and ends with status 86.
killed_run SEGV "139|86"
killed_run ILL 132

# Started with hang-ups ignored (as nohup does): a hang-up leaves it running.
rm -f "$WORK/exit" "$WORK/pid"
tm send-keys -t t "clear; TERM=tmux-256color sh -c 'trap \"\" HUP; echo \$\$ > $WORK/pid; exec $demo'; echo exit=\$? > $WORK/exit" Enter
waittext "Press a key to end"
waitfile "$WORK/pid"
kill -HUP "$(cat "$WORK/pid")"
sleep 0.5
[ ! -e "$WORK/exit" ] || fail "ignored SIGHUP ended the program: $(cat "$WORK/exit")"
tm send-keys -t t q
waitfile "$WORK/exit"
grep -qx "exit=0" "$WORK/exit" || fail "after an ignored SIGHUP: $(cat "$WORK/exit")"
check_restored "ignored SIGHUP"

# Stopped (SIGTSTP) and brought back with fg: the shell gets a normal
# terminal meanwhile, without mouse reports; then the screen is back.
rm -f "$WORK/exit" "$WORK/pid"
tm send-keys -t t "clear; TERM=tmux-256color sh -c 'echo \$\$ > $WORK/pid; exec $demo'" Enter
waittext "Press a key to end"
waitfile "$WORK/pid"
kill -TSTP "$(cat "$WORK/pid")"
waittext "Stopped"
check_restored "stopped"
tm send-keys -t t "fg" Enter
waittext "Press a key to end"
flags="$(tm display -p -t t '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}')"
[ "$flags" = "1 1 1 0" ] || fail "continued: alternate/mouse/sgr/cursor flags are '$flags'"
tm send-keys -t t q
for _ in $(seq 100); do  # the demo flushes pending input as it ends
  [ "$(tm display -p -t t '#{alternate_on}')" = 0 ] && break
  sleep 0.1
done
tm send-keys -t t "echo exit=\$? > $WORK/exit" Enter
waitfile "$WORK/exit"
grep -qx "exit=0" "$WORK/exit" || fail "after a stop: $(cat "$WORK/exit")"
check_restored "continued"

# The fatal-error exit: status 99, the two lines on standard error, the
# terminal given back.
rm -f "$WORK/exit"
tm send-keys -t t "clear; TERM=tmux-256color $demo fatal 2> $WORK/err; echo exit=\$? > $WORK/exit" Enter
waittext "Press a key to end"
tm send-keys -t t q
waitfile "$WORK/exit"
grep -qx "exit=99" "$WORK/exit" || fail "fatal error: $(cat "$WORK/exit")"
[ "$(cat "$WORK/err")" = $'Fatal Error...Window Corrupt\nError Code = 99' ] || fail "fatal error message: $(cat "$WORK/err")"
check_restored "fatal error"

# Monochrome mode 7: bright, underline, blink and reverse (the background).
rm -f "$WORK/exit"
tm send-keys -t t "clear; TERM=tmux-256color $demo mono; echo exit=\$? > $WORK/exit" Enter
waittext "Press a key to end"
colours="$(panecolours)"
[[ "$(crow 16)" == *"${esc}[1mbright"* ]] || fail "mono bright: $(crow 16 | cat -v)"
[[ "$(crow 16)" == *"${esc}[4munderline"* ]] || fail "mono underline: $(crow 16 | cat -v)"
[[ "$(crow 16)" == *"${esc}[5mblink"* ]] || fail "mono blink: $(crow 16 | cat -v)"
[[ "$(crow 1)" == *"${esc}[7m"*"▓"* ]] || fail "mono reverse: $(crow 1 | cat -v)"
tm send-keys -t t q
waitfile "$WORK/exit"
check_restored "mono"

# An unknown terminal type: one line on standard error, status 1, nothing drawn.
rm -f "$WORK/exit"
tm send-keys -t t "clear; TERM=no-such-terminal $demo 2> $WORK/err; echo exit=\$? > $WORK/exit" Enter
waitfile "$WORK/exit"
grep -qx "exit=1" "$WORK/exit" || fail "unknown TERM: $(cat "$WORK/exit")"
[ "$(wc -l < "$WORK/err")" -eq 1 ] && grep -q "no-such-terminal" "$WORK/err" || fail "unknown TERM message: $(cat "$WORK/err")"
check_restored "unknown TERM"

# A terminal type with control bytes in it: the message shows them as '?',
# so that none reaches the terminal (here a colour change and a title).
rm -f "$WORK/exit"
tm send-keys -t t "clear; TERM=\"\$(printf 'x\\033[31my\\033]0;t\\007z')\" $demo 2> $WORK/err; echo exit=\$? > $WORK/exit" Enter
waitfile "$WORK/exit"
grep -qx "exit=1" "$WORK/exit" || fail "control TERM: $(cat "$WORK/exit")"
grep -q "unknown terminal type 'x?\[31my?\]0;t?z'" "$WORK/err" || fail "control TERM message: $(od -c "$WORK/err" | head)"
if LC_ALL=C grep -q "$(printf '[\001-\037]')" "$WORK/err"; then fail "control TERM: control bytes written: $(od -c "$WORK/err" | head)"; fi
check_restored "control TERM"

# A terminal that cannot place its cursor (dumb): the same, nothing drawn.
rm -f "$WORK/exit"
tm send-keys -t t "clear; TERM=dumb $demo 2> $WORK/err; echo exit=\$? > $WORK/exit" Enter
waitfile "$WORK/exit"
grep -qx "exit=1" "$WORK/exit" || fail "dumb TERM: $(cat "$WORK/exit")"
[ "$(wc -l < "$WORK/err")" -eq 1 ] && grep -q "'dumb' cannot place the cursor" "$WORK/err" || fail "dumb TERM message: $(cat "$WORK/err")"
[ "$(pane | grep -c .)" -le 1 ] || fail "dumb TERM drew: $(pane)"
check_restored "dumb TERM"

# A terminal without colours: the attributes become bright, reverse and so
# on, and a shadow (dark grey on black) keeps the characters under it,
# dimmed, where the terminal can dim; vt100 cannot, and shows a light shade
# (░) there: the shadow of the cyan window (columns 4 to 31) and of the
# white one (column 63), the rest of the row as in colour.
rm -f "$WORK/exit"
tm send-keys -t t "clear; TERM=vt100 $demo; echo exit=\$? > $WORK/exit" Enter
waittext "Press a key to end"
row9="$(row 9)"
want9="${row9:0:3}$(printf '░%.0s' $(seq 28))${row9:31:31}░${row9:63}"
[[ "$(pane | sed -n 9p)" == "$want9" ]] || fail "vt100 shadow row: $(pane | sed -n 9p)"
colours="$(panecolours)"
[[ "$(crow 1)" == *"${esc}[7m"*"▓"* ]] || fail "vt100 reverse: $(crow 1 | cat -v)"
tm send-keys -t t q
waitfile "$WORK/exit"
check_restored "vt100"

echo "terminal backend: all checks passed"
