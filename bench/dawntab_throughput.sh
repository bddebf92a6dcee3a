#!/usr/bin/env bash
# Whole-program throughput of dawntab: a driver file of 1,000,000 lines over
# the bundled cities and many dates, charted with the bundled DAWNTAB.CFG
# (every field of a line) into /dev/null, on one core.
# Usage: bench/dawntab_throughput.sh BUILD_DIR [LINES [precise]]
# Targets: at least 500,000 chart lines a second (300,000 with the precise
# method, `precise` as third argument: dawntab --precise), at most 100 bytes
# of peak memory (maximum resident set) per driver line.
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [LINES]}" && pwd)"
lines="${2:-1000000}"
method="${3:-classic}"
options=()
target=500000
if [ "$method" = precise ]; then
  options=(--precise)
  target=300000
fi
for f in dawntab CITIES.DAT TIMEZONE.DAT DAWNTAB.CFG; do
  [ -e "$build/$f" ] || { echo "dawntab_throughput: $build/$f is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
driver="$work/BENCH.DRV"

# Each line names another city (so each needs a lookup) and another date.
awk -v lines="$lines" '
  !/^\*/ && length($0) >= 45 { city[n++] = substr($0, 1, 24) }
  END {
    for (i = 0; i < lines; i++) {
      c = city[(i * 7919) % n]
      m = i % 12 + 1; d = i % 28 + 1; y = 1950 + i % 80
      printf "%s  %02d/%02d/%04d\r\n", c, m, d, y
    }
  }' "$build/CITIES.DAT" > "$driver"

# One core, where taskset is there to pin it.
pin=()
command -v taskset >/dev/null 2>&1 && pin=(taskset -c 0)
time_out="$work/time.txt"
start=$(date +%s.%N)
"${pin[@]}" /usr/bin/time -v -o "$time_out" "$build/dawntab" "${options[@]}" "$driver" > /dev/null 2> "$work/stderr.txt" ||
  { cat "$work/stderr.txt" >&2; exit 1; }
end=$(date +%s.%N)

rss_kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$time_out")
awk -v lines="$lines" -v start="$start" -v end="$end" -v rss="$rss_kb" -v target="$target" -v method="$method" 'BEGIN {
  secs = end - start
  rate = lines / secs
  per = rss * 1024 / lines
  printf "dawntab_throughput (%s): %d driver lines in %.3f s: %.0f chart lines/s (target >= %d)\n", method, lines, secs, rate, target
  printf "dawntab_throughput: peak memory %d KiB: %.1f bytes per driver line (target <= 100)\n", rss, per
  if (rate < target || per > 100) { print "dawntab_throughput: TARGET MISSED"; exit 1 }
}'
