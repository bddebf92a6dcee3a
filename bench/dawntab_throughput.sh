#!/usr/bin/env bash
# Whole-program throughput of dawntab: a driver file of 1,000,000 lines over
# the bundled cities and many dates, charted with the bundled DAWNTAB.CFG
# (every field of a line) into /dev/null, on one core.
# Usage: bench/dawntab_throughput.sh BUILD_DIR [LINES]
#
# Two runs:
#   classic  every line names another city and date (1950-2029), without
#            TZNAMES.DAT: the classic rule for every city;
#   keyed    random bundled cities on random dates of 1970-2100, with
#            TZNAMES.DAT: every city by its zone's own rules.
# Targets: classic at least 500,000 chart lines a second, keyed at least
# 1,000,000, counted in the processor time the run took (user and system:
# the program is single-threaded, and on a shared machine the wall-clock time
# also counts the neighbours; both are shown); both at most 100 bytes of peak
# memory (maximum resident set) per driver line. The memory a line adds is measured as well, from a second run
# of each on a tenth of the lines: the keyed run may add the zone rules once,
# not per line.
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [LINES]}" && pwd)"
lines="${2:-1000000}"
for f in dawntab CITIES.DAT TIMEZONE.DAT TZNAMES.DAT DAWNTAB.CFG; do
  [ -e "$build/$f" ] || { echo "dawntab_throughput: $build/$f is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for variant in classic keyed; do
  mkdir "$work/$variant"
  cp "$build/dawntab" "$build/CITIES.DAT" "$build/TIMEZONE.DAT" "$build/DAWNTAB.CFG" "$work/$variant/"
done
cp "$build/TZNAMES.DAT" "$work/keyed/"

# classic: each line names another city (so each needs a lookup) and another date.
makeclassic() {
  awk -v lines="$1" '
    !/^\*/ && length($0) >= 45 { city[n++] = substr($0, 1, 24) }
    END {
      for (i = 0; i < lines; i++) {
        c = city[(i * 7919) % n]
        m = i % 12 + 1; d = i % 28 + 1; y = 1950 + i % 80
        printf "%s  %02d/%02d/%04d\r\n", c, m, d, y
      }
    }' "$build/CITIES.DAT"
}
# keyed: random cities with a zone key, random days of 1970-2100.
makekeyed() {
  awk -v lines="$1" '
    !/^\*/ && length($0) >= 48 && substr($0, 45, 4) ~ /^ *[1-9][0-9]*$/ { city[n++] = substr($0, 1, 24) }
    END {
      srand(2026)
      split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
      for (i = 0; i < lines; i++) {
        c = city[int(rand() * n)]
        y = 1970 + int(rand() * 131); m = 1 + int(rand() * 12)
        days = length_of[m] + (m == 2 && (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)))
        d = 1 + int(rand() * days)
        printf "%s  %02d/%02d/%04d\r\n", c, m, d, y
      }
    }' "$build/CITIES.DAT"
}

# One core, where taskset is there to pin it.
pin=()
command -v taskset >/dev/null 2>&1 && pin=(taskset -c 0)

# run VARIANT LINES: prints "wall_seconds cpu_seconds rss_kib"
run() {
  local dir="$work/$1" n="$2"
  "make$1" "$n" > "$dir/BENCH.DRV"
  local start end
  start=$(date +%s.%N)
  (cd "$dir" && "${pin[@]}" /usr/bin/time -v -o time.txt ./dawntab BENCH.DRV > /dev/null 2> stderr.txt) ||
    { cat "$dir/stderr.txt" >&2; exit 1; }
  end=$(date +%s.%N)
  local rss cpu
  rss=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$dir/time.txt")
  cpu=$(awk -F: '/(User|System) time \(seconds\)/ { t += $2 } END { print t }' "$dir/time.txt")
  awk -v s="$start" -v e="$end" -v c="$cpu" -v r="$rss" 'BEGIN { printf "%.3f %.3f %d\n", e - s, c, r }'
}

missed=0
for variant in classic keyed; do
  read -r secs cpu rss < <(run "$variant" "$lines")
  read -r _ _ rss_tenth < <(run "$variant" $((lines / 10)))
  target=500000
  [ "$variant" = keyed ] && target=1000000
  awk -v v="$variant" -v lines="$lines" -v secs="$secs" -v cpu="$cpu" -v rss="$rss" \
      -v tenth="$rss_tenth" -v target="$target" 'BEGIN {
    if (cpu <= 0) cpu = secs
    rate = lines / cpu
    per = rss * 1024 / lines
    slope = (rss - tenth) * 1024 / (lines - lines / 10)
    printf "dawntab_throughput: %s: %d driver lines in %.3f s of processor time (%.3f s wall): %.0f chart lines/s (target >= %d; %.0f by the wall clock)\n", v, lines, cpu, secs, rate, target, lines / secs
    printf "dawntab_throughput: %s: peak memory %d KiB: %.1f bytes per driver line (target <= 100); %.1f bytes each line adds, %d KiB at a tenth of the lines\n", v, rss, per, slope, tenth
    if (rate < target || per > 100) { print "dawntab_throughput: " v ": TARGET MISSED"; exit 1 }
  }' || missed=1
done
exit "$missed"
