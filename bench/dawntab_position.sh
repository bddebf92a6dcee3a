#!/usr/bin/env bash
# dawntab --position: 1,000,000 rows (one a second over 11.6 days of January, at a
# bundled city and at an --at place with its zone rules), as the table and as
# CSV, into /dev/null on one processor; the best of three runs each.
# Usage: bench/dawntab_position.sh BUILD_DIR [ROWS]
# Target: >= 1,000,000 rows a second on one processor.
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [ROWS]}" && pwd)"
rows="${2:-1000000}"
for f in dawntab CITIES.DAT TIMEZONE.DAT DAWNTAB.CFG; do
  [ -e "$build/$f" ] || { echo "dawntab_position: $build/$f is missing" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/dawntab_common.sh"

one=(taskset -c 0)
command -v taskset >/dev/null 2>&1 || one=()
last=$((rows - 1))
to="$(date -u -d "@$((1767225600 + last))" +%Y-%m-%dT%H:%M:%S)"  # from 2026-01-01T00:00
range=(--from 2026-01-01T00:00 --to "$to" --step 1s)
count=$("$build/dawntab" --position --city "Denver CO" "${range[@]}" | wc -l)
[ "$count" -eq $((rows + 1)) ] || { echo "dawntab_position: $count lines, not $((rows + 1))" >&2; exit 1; }

t_table=$(seconds "${one[@]}" "$build/dawntab" --position --city "Denver CO" "${range[@]}")
t_csv=$(seconds "${one[@]}" "$build/dawntab" --position --csv --city "Denver CO" "${range[@]}")
t_at=$(seconds "${one[@]}" "$build/dawntab" --position --json --at -33.8688,151.2093 \
  --zone Australia/Sydney "${range[@]}")
awk -v n="$rows" -v a="$t_table" -v b="$t_csv" -v c="$t_at" 'BEGIN {
  printf "dawntab_position: %d rows, one processor\n", n
  printf "  %-52s %7.3f s %10.0f rows/s\n", "--position --city (table)", a, n / a
  printf "  %-52s %7.3f s %10.0f rows/s\n", "--position --csv --city", b, n / b
  printf "  %-52s %7.3f s %10.0f rows/s\n", "--position --json --at --zone Australia/Sydney", c, n / c
  printf "  target: >= 1000000 rows/s on one processor\n"
  if (n / a < 1000000 || n / b < 1000000 || n / c < 1000000) { print "dawntab_position: TARGET MISSED"; exit 1 }
}'
