#!/usr/bin/env bash
# The bash completion of dawntab through bash's own completion: an
# interactive bash in tmux with the completion sourced, a word typed and Tab
# pressed, and the command line as readline leaves it. City names bare and in
# double or single quotes (an apostrophe in the name too), after
# --city=, event names after --next and --wait, zone names after --zone from
# the zoneinfo directory and from one that TZDIR names.
#
#   completion_test.sh <build directory> <source directory>
set -uo pipefail
export LC_ALL=C.UTF-8

BUILD="$(realpath "$1")"
COMPLETION="$(realpath "$2")/tools/completion/dawntab.bash"
WORK="$(mktemp -d /tmp/dawntab_completion.XXXXXX)"
SOCK="dawntab-completion-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"

# A home of its own (no own places) and a zoneinfo directory with one zone.
mkdir -p "$WORK/home" "$WORK/zoneinfo/Testland"
cp /usr/share/zoneinfo/UTC "$WORK/zoneinfo/Testland/Capital_City"
cat >"$WORK/bashrc" <<RC
PS1='$ '
export HOME='$WORK/home' XDG_DATA_HOME='$WORK/home/data' PATH='$BUILD':"\$PATH"
unset TZDIR HISTFILE
bind 'set bell-style none'
source '$COMPLETION'
RC
tmux_shell -c "$WORK" "env -u TMUX bash --noprofile --rcfile '$WORK/bashrc' -i"
waittext '$'

# completes <typed> <the line after Tab>: the typed text, then Tab, in a
# fresh command line. The pane drops blanks at a line's end, so a blank the
# completion adds is seen in the cursor's column.
completes() {
  tm send-keys -t t C-u
  tm send-keys -t t -l "$1"
  tm send-keys -t t Tab
  if ! polluntil 50 lineis "$2"; then
    fail "'$1' + Tab gave '$(lastline)' (cursor in column $(cursorx)), not '$2'"
  fi
}
lastline() { pane | grep -v '^$' | tail -n 1; }
cursorx() { tm display -p -t t '#{cursor_x}'; }
lineis() {
  local want="\$ $1"
  [ "$(lastline)" = "${want% }" ] && [ "$(cursorx)" = "${#want}" ]
}

# The shell has the completion as the file sets it.
tm send-keys -t t 'complete -p dawntab' Enter
waittext 'complete -F _dawntab dawntab'

completes 'dawntab --city Denv' 'dawntab --city Denver\ CO '
completes 'dawntab --city "Denv' 'dawntab --city "Denver CO" '
completes "dawntab --city 'Denv" "dawntab --city 'Denver CO' "
completes 'dawntab --city "denver c' 'dawntab --city "Denver CO" '
completes 'dawntab --city "new york c' 'dawntab --city "New York City NY" '
completes 'dawntab --city="Denv' 'dawntab --city="Denver CO" '
completes 'dawntab --city "cox' "dawntab --city \"Cox's Bazar BD\" "
completes "dawntab --city 'cox" "dawntab --city 'Cox'\\''s Bazar BD' "
completes 'dawntab --city cox' "dawntab --city Cox\\'s\\ Bazar\\ BD "
completes 'dawntab --next suns' 'dawntab --next sunset '
completes 'dawntab --wait astronomical_da' 'dawntab --wait astronomical_dawn '
completes 'dawntab --next --ci' 'dawntab --next --city '
completes 'dawntab --zone America/Denv' 'dawntab --zone America/Denver '
completes 'dawntab --zone Europe/Osl' 'dawntab --zone Europe/Oslo '
tm send-keys -t t C-u "export TZDIR='$WORK/zoneinfo'" Enter
completes 'dawntab --zone Test' 'dawntab --zone Testland/Capital_City '
completes 'dawntab --zone America/Denv' 'dawntab --zone America/Denv'
tm send-keys -t t C-u 'unset TZDIR' Enter

# What a double Tab lists: the eight events after --next, and no file of
# the zoneinfo directory that is not a zone.
listed() {  # listed <typed>: the pane after Tab Tab, then the line cleared
  tm send-keys -t t C-u
  tm send-keys -t t -l "$1"
  tm send-keys -t t Tab Tab
  sleep 0.5
  pane
  tm send-keys -t t C-c
}
tm send-keys -t t 'clear' Enter
events="$(listed 'dawntab --wait ')"
for e in sunrise sunset civil_dawn civil_dusk nautical_dawn nautical_dusk astronomical_dawn astronomical_dusk; do
  grep -qw "$e" <<<"$events" || fail "--wait lists no $e: $events"
done
zones="$(PATH="$BUILD:$PATH" bash -c 'source "$1"; COMP_WORDS=(dawntab --zone ""); COMP_CWORD=2
  COMP_LINE="dawntab --zone "; COMP_POINT=${#COMP_LINE}; _dawntab; printf "%s\n" "${COMPREPLY[@]}"' _ "$COMPLETION")"
grep -qx 'America/Denver' <<<"$zones" || fail "no America/Denver among the zones"
grep -qx 'UTC' <<<"$zones" || fail "no UTC among the zones"
grep -q 'zone\.tab\|tzdata\.zi\|^posix/\|^right/\|leapseconds\|localtime' <<<"$zones" &&
  fail "files that are no zones offered: $(grep 'zone\.tab\|tzdata\.zi\|^posix/\|^right/\|leapseconds\|localtime' <<<"$zones" | head -3)"

if [ "$FAILED" = 0 ]; then echo "completion test passed"; fi
exit "$FAILED"
