#!/usr/bin/env bash
# The order of the units within and across the layers. A unit is a source
# with its header (dir/x.cpp with dir/x.h).
#   - No two units include each other: x.cpp or x.h including y.h while y.cpp
#     or y.h includes x.h is a loop, so neither can be read or changed apart.
#   - solar/place sits above the zone rules and the sun computation: no unit
#     it is built on includes it.
#   units_test.sh <source-root>
set -uo pipefail
cd "$1" || exit 1
# Every "unit includes unit" edge, as "dir/x dir/y".
edges=$(find solar platform textwin dawnix dawntab -name '*.cpp' -o -name '*.h' | while read -r f; do
  unit="${f%.*}"
  sed -n 's/^#include "\([a-z]*\/[A-Za-z0-9_/]*\)\.h".*/\1/p' "$f" | while read -r used; do
    [ "$used" != "$unit" ] && echo "$unit $used"
  done
done | sort -u)
status=0
loops=$(echo "$edges" | awk 'NF == 2 { has[$1 " " $2] = 1; if (($2 " " $1) in has) print "  " ($1 < $2 ? $1 " <-> " $2 : $2 " <-> " $1) }' | sort -u)
if [ -n "$loops" ]; then
  echo "units: these units include each other:"
  echo "$loops"
  status=1
fi
below_place="solar/calendar solar/citydb solar/convert solar/method solar/placezone solar/precise solar/sunevents solar/tznames"
for unit in $below_place; do
  if echo "$edges" | grep -qx "$unit solar/place"; then
    echo "units: $unit is below solar/place but includes it"
    status=1
  fi
done
[ "$status" = 0 ] && echo "units: no include loops among $(echo "$edges" | wc -l) includes between units; solar/place above its parts"
exit "$status"
