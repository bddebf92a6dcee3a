#!/usr/bin/env bash
# The moon's cost in dawntab's table for scripts: --csv with and without
# --moon, --jobs 1 on one processor, for four bundled cities over every day
# of 1900-2099 (292,200 rows), into /dev/null.
# Usage: bench/dawntab_moon_throughput.sh BUILD_DIR
# Target: >= 300,000 rows a second with --moon --csv --jobs 1.
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
for f in dawntab CITIES.DAT TIMEZONE.DAT DAWNTAB.CFG; do
  [ -e "$build/$f" ] || { echo "dawntab_moon_throughput: $build/$f is missing" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/dawntab_common.sh"

one=(taskset -c 0)
command -v taskset >/dev/null 2>&1 || one=()
args=(--city "Denver CO" --city "Sydney AU" --city "Reykjavik IS" --city "Singapore SG"
      --from 1900-01-01 --to 2099-12-31 --jobs 1 --csv)
rows=$(($("$build/dawntab" "${args[@]}" | wc -l) - 1))
t_moon=$(seconds "${one[@]}" "$build/dawntab" "${args[@]}" --moon)
t_sun=$(seconds "${one[@]}" "$build/dawntab" "${args[@]}")
awk -v n="$rows" -v m="$t_moon" -v s="$t_sun" 'BEGIN {
  printf "dawntab_moon_throughput: %d rows (four cities, every day of 1900-2099)\n", n
  printf "  %-40s %9.3f s %10.0f rows/s\n", "dawntab --csv --moon --jobs 1", m, n / m
  printf "  %-40s %9.3f s %10.0f rows/s\n", "dawntab --csv --jobs 1 (no moon)", s, n / s
  printf "  the moon: %.2f us a row\n", (m - s) / n * 1e6
  printf "  target: >= 300000 rows/s with --moon --csv --jobs 1\n"
  if (n / m < 300000) { print "dawntab_moon_throughput: TARGET MISSED"; exit 1 }
}'
