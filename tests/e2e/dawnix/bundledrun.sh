# Sourced by the dawnix terminal tests after tests/support/tmux.sh, once
# PROGRAM, DATA and WORK are set: the program and the bundled databases in a
# directory of their own, the program started there, and the opening most
# of the tests share.

DIR="$WORK/run"
# bundledcopy: DIR holds dawnix and DATA's CITIES.DAT, TIMEZONE.DAT and TZNAMES.DAT.
bundledcopy() {
  mkdir -p "$DIR"
  cp "$PROGRAM" "$DIR/dawnix"
  cp "$DATA/CITIES.DAT" "$DATA/TIMEZONE.DAT" "$DATA/TZNAMES.DAT" "$DIR/"
}

# startdawnix <environment words...>: the program in DIR in pane t; its
# standard error goes to stderr.txt and its exit code to rc.txt.
startdawnix() {
  rm -f "$DIR/rc.txt"
  tm send-keys -t t "clear; cd '$DIR' && env $* TERM=tmux-256color ./dawnix 2>stderr.txt; echo \$? >rc.txt" Enter
}

# denversolstice: Denver CO picked from the list the first start shows, and
# 21 June 2026 typed; `before` holds the main screen then.
denversolstice() {
  waitfor "Select City"
  keys d e n v e r
  keys Enter
  waitfor "City\.*: Denver CO"
  keys 0 6 2 1 2 0 2 6 Enter
  waitfor "Sun Rise:  5:32 AM"
  before="$(pane)"
}
