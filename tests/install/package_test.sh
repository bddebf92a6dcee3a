#!/usr/bin/env bash
# The Debian package on this machine, for a user who is not root: installed
# with dpkg -i, then both programs run as a user made for the test, with a
# fresh home. dawnix in a real terminal (tmux, 80 x 25): the first start opens
# the city list, the user picks Denver and leaves; the next start is on
# Denver, its settings in the user's own ~/.config/dawnix/. dawntab charts the
# bundled sample and a place of the user's own; the completion and the
# manual pages are where bash and man look. The package is removed and the
# user deleted at the end.
#
#   package_test.sh <dawnix_*.deb>       (as root, on a machine that may be
#                                         changed: CI or a throw-away root)
set -uo pipefail
export LC_ALL=C.UTF-8

DEB="$(realpath "$1")"
[ "$(id -u)" = 0 ] || { echo "package test: needs root (dpkg -i, useradd); skipped"; exit 77; }
if dpkg -s dawnix >/dev/null 2>&1; then
  echo "package test: a dawnix package is installed already; not touching it"
  exit 77
fi

WORK="$(mktemp -d /tmp/dawnix_package.XXXXXX)"
chmod 755 "$WORK"
USERNAME="dawnixt$$"
SOCK="dawnix-package-$$"
INSTALLED=0
TMUX_SKIP_MESSAGE="package test: tmux not installed; skipped"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"
# The package and the user this test made go again.
cleanup_more() {
  [ "$INSTALLED" = 1 ] && dpkg --purge dawnix >/dev/null 2>&1
  id "$USERNAME" >/dev/null 2>&1 && userdel --remove "$USERNAME" 2>/dev/null
}

# --- Install, as root. dpkg waits for no lock: try again while another
# install holds it.
for _ in $(seq 30); do
  if dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1; then INSTALLED=1; break; fi
  grep -q "lock" "$WORK/dpkg.log" || break
  sleep 2
done
[ "$INSTALLED" = 1 ] || { cat "$WORK/dpkg.log" >&2; fail "dpkg -i failed"; exit 1; }
DEPENDS="$(dpkg-query -W -f '${Depends}' dawnix)"
echo "package depends: $DEPENDS"
for dep in libncursesw6 tzdata; do
  [ "$(tr ',' '\n' <<<"$DEPENDS" | grep -cw "$dep")" = 1 ] || fail "the package does not depend on $dep exactly once"
done
DATA=/usr/share/dawnix/bundled
for f in /usr/bin/dawnix /usr/bin/dawntab $DATA/CITIES.DAT $DATA/TIMEZONE.DAT $DATA/DAWNTAB.CFG \
  $DATA/SAMPLE.DRV /usr/share/man/man1/dawnix.1.gz /usr/share/man/man1/dawntab.1.gz \
  /usr/share/bash-completion/completions/dawntab /usr/share/doc/dawnix/copyright; do
  [ -e "$f" ] || fail "not installed: $f"
done
grep -q 'CC BY 4.0' /usr/share/doc/dawnix/copyright || fail "no GeoNames credit in the copyright file"
for page in /usr/share/man/man1/dawnix.1.gz /usr/share/man/man1/dawntab.1.gz; do
  gzip -t "$page" 2>/dev/null || fail "$page is not gzip"
done

# --- A new user with a fresh home.
useradd --create-home --home-dir "$WORK/home" --shell /bin/bash "$USERNAME" || { fail "useradd"; exit 1; }
HOMEDIR="$WORK/home"
[ -z "$(ls -A "$HOMEDIR" | grep -v '^\.bash\|^\.profile')" ] || fail "the new home is not fresh: $(ls -A "$HOMEDIR")"
AS_USER=(setpriv --reuid="$USERNAME" --regid="$(id -g "$USERNAME")" --init-groups
  env -i HOME="$HOMEDIR" USER="$USERNAME" LOGNAME="$USERNAME" PATH=/usr/bin:/bin LANG=C.UTF-8)
asuser() { "${AS_USER[@]}" "$@"; }

tmux_shell "${AS_USER[*]} TERM=tmux-256color PS1='$ ' bash --norc --noprofile"
run_dawnix() {  # the exit code to rc.txt, standard error to err.txt in the home
  tm send-keys -t t "clear; cd ~ && rm -f rc.txt err.txt && dawnix 2>err.txt; echo \$? >rc.txt" Enter
}
ended() {
  waitfile "$HOMEDIR/rc.txt" || return 1
  [ "$(cat "$HOMEDIR/rc.txt")" = 0 ] || fail "dawnix ended with $(cat "$HOMEDIR/rc.txt")"
  [ ! -s "$HOMEDIR/err.txt" ] || fail "dawnix said: $(cat "$HOMEDIR/err.txt")"
}

# First start: no settings yet, so the city list; pick Denver, leave.
run_dawnix
waittext "Select City"
tm send-keys -t t D e n v e r
sleep 0.3
tm send-keys -t t Enter
waittext "City..................: Denver CO"
tm send-keys -t t F1
waittext "Settings: ~/.config/dawnix/DAWNIX.CFG"
waittext "Data: /usr/share/dawnix/bundled/"
tm send-keys -t t c
sleep 0.2
tm send-keys -t t Escape
ended

CFG="$HOMEDIR/.config/dawnix/DAWNIX.CFG"
[ "$(stat -c %s "$CFG" 2>/dev/null)" = 100 ] || fail "no 100-byte $CFG"
[ "$(stat -c %U "$CFG" 2>/dev/null)" = "$USERNAME" ] || fail "$CFG is not the user's"
[ "$(stat -c %a "$HOMEDIR/.config/dawnix" 2>/dev/null)" = 700 ] || fail "the settings directory is not private"
[ ! -e $DATA/DAWNIX.CFG ] || fail "settings written into the share directory"

# Second start: on Denver at once.
run_dawnix
waittext "Exit: Esc"
waittext "City..................: Denver CO"
pane | grep -qF "Select City" && fail "the city list opened again"
tm send-keys -t t Escape
ended

# dawntab: the bundled sample, then a place of the user's own.
asuser dawntab $DATA/SAMPLE.DRV >"$WORK/sample.txt" 2>"$WORK/sample.err" ||
  fail "dawntab on the sample: $(cat "$WORK/sample.err")"
grep -q "Oklahoma City OK" "$WORK/sample.txt" || fail "the sample chart lacks its first city"
asuser mkdir -p "$HOMEDIR/.local/share/dawnix"
asuser sh -c "printf 'My Own Place            N39 44 W104 59 MST Y    \n' >'$HOMEDIR/.local/share/dawnix/CITIES.DAT'"
printf 'My Own Place              06/21/2026\nDenver CO                 06/21/2026\n' >"$WORK/own.drv"
chmod 644 "$WORK/own.drv"
asuser dawntab "$WORK/own.drv" >"$WORK/own.txt" 2>"$WORK/own.err" || fail "dawntab on the user's place: $(cat "$WORK/own.err")"
own="$(grep -i "My Own Place" "$WORK/own.txt" | sed 's/^.\{17\}//')"
denver="$(grep "Denver CO" "$WORK/own.txt" | sed 's/^.\{17\}//')"
[ -n "$own" ] && [ "$own" = "$denver" ] || fail "the user's place is not charted as the same coordinates: '$own' / '$denver'"

# The completion, as bash loads it, and the manual pages.
got="$(asuser bash -c 'source /usr/share/bash-completion/completions/dawntab
  COMP_WORDS=(dawntab --city denv); COMP_CWORD=2; _dawntab; printf "%s\n" "${COMPREPLY[@]}"
  COMP_WORDS=(dawntab --con); COMP_CWORD=1; _dawntab; printf "%s\n" "${COMPREPLY[@]}"
  COMP_WORDS=(dawntab --city "my "); COMP_CWORD=2; _dawntab; printf "%s\n" "${COMPREPLY[@]}"')"
grep -qxF 'Denver\ CO' <<<"$got" || fail "no city completion: $got"
grep -qxF -- '--config' <<<"$got" || fail "no option completion: $got"
grep -qxF 'My\ Own\ Place' <<<"$got" || fail "the user's place is not completed: $got"
if command -v man >/dev/null; then
  asuser man -w dawnix >/dev/null 2>&1 || fail "man finds no dawnix page"
fi

if [ "$FAILED" = 0 ]; then echo "package test passed: installed, run as $USERNAME, removed"; fi
exit "$FAILED"
