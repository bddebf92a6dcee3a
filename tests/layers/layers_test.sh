#!/usr/bin/env bash
# The build refuses an include across the layers: every probe of cases.txt
# is built as a source of its layer's library would be, and must fail where
# the case says "fail" (an upward include) and pass where it says "pass" (so
# that a failure is the include's, not a broken probe's). Also no layer
# source reaches another directory through a relative include.
#   layers_test.sh <source-root> <work-dir> <c++ compiler>
set -uo pipefail
ROOT="$1" WORK="$2" CXX="$3"
HERE="$ROOT/tests/layers"
rm -rf "$WORK"
if ! cmake -S "$HERE/probe" -B "$WORK" -DCMAKE_CXX_COMPILER="$CXX" >"$WORK.configure.log" 2>&1; then
  cat "$WORK.configure.log"
  echo "layers: the probe project does not configure"
  exit 1
fi
status=0
while read -r name expect library header; do
  case "$name" in '' | '#'*) continue ;; esac
  if cmake --build "$WORK" --target "probe_$name" >"$WORK/$name.log" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$expect" ]; then
    echo "layers: $library including $header: the build should $expect, it did not ($got)"
    sed -n '1,20p' "$WORK/$name.log"
    status=1
  elif [ "$got" = fail ] && ! grep -q "$header" "$WORK/$name.log"; then
    echo "layers: $library including $header failed, but not on the include:"
    sed -n '1,20p' "$WORK/$name.log"
    status=1
  fi
done <"$HERE/cases.txt"
relative=$(cd "$ROOT" && grep -rn '#include "\.\.' solar platform textwin dawnix dawntab)
if [ -n "$relative" ]; then
  echo "layers: relative includes reach past the include roots:"
  echo "$relative"
  status=1
fi
[ "$status" = 0 ] && echo "layers: $(grep -c '^[a-z]' "$HERE/cases.txt") probes as expected"
exit "$status"
