#!/usr/bin/env bash
# dawntab's speed with the precise method (--precise): 1,000,000 random
# bundled city-days (any city, any day of 1900-2099) charted with the bundled
# DAWNTAB.CFG into /dev/null, with --jobs 1 on one processor (the target),
# and with the default jobs; the classic method on one processor beside it.
# Usage: bench/dawntab_precise_throughput.sh BUILD_DIR [LINES]
# Target: >= 300,000 chart lines a second with --precise on one processor.
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [LINES]}" && pwd)"
lines="${2:-1000000}"
for f in dawntab CITIES.DAT TIMEZONE.DAT DAWNTAB.CFG; do
  [ -e "$build/$f" ] || { echo "dawntab_precise_throughput: $build/$f is missing" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/dawntab_common.sh"
driver "$lines" "$work/BENCH.DRV"

one=(taskset -c 0)
command -v taskset >/dev/null 2>&1 || one=()

t_precise=$(seconds "${one[@]}" "$build/dawntab" --precise --jobs 1 "$work/BENCH.DRV")
t_all=$(seconds "$build/dawntab" --precise "$work/BENCH.DRV")
t_classic=$(seconds "${one[@]}" "$build/dawntab" --jobs 1 "$work/BENCH.DRV")
awk -v n="$lines" -v p="$t_precise" -v a="$t_all" -v c="$t_classic" -v cores="$(nproc)" 'BEGIN {
  printf "dawntab_precise_throughput: %d random bundled city-days\n", n
  printf "  %-40s %9.3f s %10.0f lines/s\n", "dawntab --precise --jobs 1 (one processor)", p, n / p
  printf "  %-40s %9.3f s %10.0f lines/s\n", "dawntab --precise (--jobs " cores ")", a, n / a
  printf "  %-40s %9.3f s %10.0f lines/s\n", "dawntab --jobs 1, classic (one processor)", c, n / c
  printf "  target: >= 300000 lines/s with --precise on one processor\n"
  if (n / p < 300000) { print "dawntab_precise_throughput: TARGET MISSED"; exit 1 }
}'
