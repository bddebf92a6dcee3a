#!/usr/bin/env bash
# `cmake --install` of the build into the prefix ~/.local of a scratch home
# (what `./dev install` does by default): the programs in bin/, the data in
# share/dawnix/bundled/, the manual pages in share/man/man1/, the completion
# in share/bash-completion/completions/. The user's own places in
# ~/.local/share/dawnix/ outlive an install and an update byte for byte.
# Both programs, started through a link from elsewhere, find their data from
# their real path, and dawnix keeps its settings in the user's own directory
# (tmux, 80 x 25).
#
#   install_test.sh <build directory>
set -uo pipefail
export LC_ALL=C.UTF-8

BUILD="$(realpath "$1")"
WORK="$(mktemp -d /tmp/dawnix_install.XXXXXX)"
export HOME="$WORK/home"
export HISTFILE=  # the pane's bash keeps no history in the scratch home
unset XDG_CONFIG_HOME XDG_DATA_HOME
XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
SOCK="dawnix-install-$$"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"

PREFIX="$HOME/.local"
OWN="$XDG_DATA_HOME/dawnix/CITIES.DAT"
mkdir -p "${OWN%/*}"
printf '* my own places\r\nMy Own Place            N39 44 W104 59 MST Y    \r\n' >"$OWN"
cp "$OWN" "$WORK/own.before"
install_into() {
  cmake --install "$BUILD" --prefix "$1" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "cmake --install"; exit 1; }
}
install_into "$PREFIX"
install_into "$PREFIX"  # an update over the first install
for f in bin/dawnix bin/dawntab share/dawnix/bundled/CITIES.DAT share/dawnix/bundled/TIMEZONE.DAT \
  share/dawnix/bundled/DAWNTAB.CFG share/dawnix/bundled/SAMPLE.DRV share/man/man1/dawnix.1.gz \
  share/man/man1/dawntab.1.gz share/bash-completion/completions/dawntab share/doc/dawnix/copyright; do
  [ -e "$PREFIX/$f" ] || fail "not installed: $f"
done
[ -z "$(ls "$PREFIX/bin" | grep -v '^dawn\(ix\|tab\)$')" ] || fail "more than the programs in bin/: $(ls "$PREFIX/bin")"
[ "$(ls "$XDG_DATA_HOME/dawnix")" = "$(printf 'CITIES.DAT\nbundled')" ] ||
  fail "the install wrote beside the user's places: $(ls "$XDG_DATA_HOME/dawnix")"
cmp "$WORK/own.before" "$OWN" || fail "the user's own places changed"
grep -q '^Installing:.*/share/dawnix/CITIES\.DAT$' "$WORK/install.log" && fail "installed over the user's places"
own_chart="$("$PREFIX/bin/dawntab" --city "My Own Place" --from 2026-06-21 2>&1)" ||
  fail "the own city is not found after the install: $own_chart"
grep -q 'My Own Place' <<<"$own_chart" || fail "the own city's chart: $own_chart"

# Links from elsewhere, as a user's ~/bin would hold.
mkdir -p "$WORK/links"
ln -s "$PREFIX/bin/dawnix" "$WORK/links/dawnix"
ln -s "$PREFIX/bin/dawntab" "$WORK/links/dawntab"

"$WORK/links/dawntab" "$PREFIX/share/dawnix/bundled/SAMPLE.DRV" >"$WORK/chart.txt" 2>"$WORK/chart.err" ||
  fail "dawntab through a link: $(cat "$WORK/chart.err")"
"$BUILD/dawntab" "$BUILD/SAMPLE.DRV" 2>/dev/null | cmp -s - "$WORK/chart.txt" ||
  fail "the installed dawntab's chart differs from the built one's"

# The completion: options, and city names of the bundled file and of the
# user's own, found through the program on the PATH.
got="$(PATH="$WORK/links:$PATH" bash -c 'source "$1"
  COMP_WORDS=(dawntab --city "new y"); COMP_CWORD=2; _dawntab; printf "%s\n" "${COMPREPLY[@]}"
  COMP_WORDS=(dawntab --city my); COMP_CWORD=2; _dawntab; printf "%s\n" "${COMPREPLY[@]}"
  COMP_WORDS=(dawntab -); COMP_CWORD=1; _dawntab; printf "%s\n" "${COMPREPLY[@]}"' _ \
  "$PREFIX/share/bash-completion/completions/dawntab")"
grep -qxF 'New\ York\ City\ NY' <<<"$got" || fail "no bundled city completed: $got"
grep -qxF 'My\ Own\ Place' <<<"$got" || fail "the user's place is not completed: $got"
grep -qxF -- '--config' <<<"$got" || fail "--config is not completed: $got"
rm -f "$OWN"

tmux_shell
start() {
  rm -f "$WORK/rc.txt"
  tm send-keys -t t "clear; cd '$WORK' && TERM=tmux-256color links/dawnix 2>err.txt; echo \$? >rc.txt" Enter
}
ended() {
  waitfile "$WORK/rc.txt" || return 1
  [ "$(cat "$WORK/rc.txt")" = 0 ] || fail "dawnix ended with $(cat "$WORK/rc.txt")"
  [ ! -s "$WORK/err.txt" ] || fail "dawnix said: $(cat "$WORK/err.txt")"
}
start
waittext "Select City"
tm send-keys -t t O s l o
sleep 0.3
tm send-keys -t t Enter
waittext "City..................: Oslo NO"
tm send-keys -t t Escape
ended
[ "$(stat -c %s "$XDG_CONFIG_HOME/dawnix/DAWNIX.CFG" 2>/dev/null)" = 100 ] || fail "no settings in the user's directory"
[ ! -e "$PREFIX/share/dawnix/bundled/DAWNIX.CFG" ] && [ ! -e "$PREFIX/bin/DAWNIX.CFG" ] || fail "settings written into the install"
start
waittext "City..................: Oslo NO"
pane | grep -qF "Select City" && fail "the city list opened again"
tm send-keys -t t Escape
ended

if [ "$FAILED" = 0 ]; then echo "install test passed"; fi
exit "$FAILED"
