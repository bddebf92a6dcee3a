#!/usr/bin/env bash
# The manual pages as man lays them out at 80 columns: groff, with every
# warning on, says nothing (no table wider than the line, no bad request).
#
#   manpages_test.sh <directory of the pages>
set -uo pipefail
command -v groff >/dev/null || { echo "groff not installed"; exit 77; }
status=0
for page in "$1"/*.1; do
  said="$(LC_ALL=C.UTF-8 groff -ww -t -man -Tutf8 -rLL=80n "$page" 2>&1 >/dev/null)"
  if [ -n "$said" ]; then
    echo "FAIL: ${page##*/} at 80 columns: $said" >&2
    status=1
  fi
done
[ "$status" = 0 ] && echo "manual pages fit 80 columns"
exit "$status"
