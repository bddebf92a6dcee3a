#!/usr/bin/env bash
# dawntab's speed and memory, each beside suncalc (npm) run in the same
# benchmark so that a busy machine does not hide the figure:
#   - 1,000,000 random bundled city-days (any city, any day of 1900-2099)
#     charted with the bundled DAWNTAB.CFG into /dev/null, with --jobs 1 on
#     one processor and with the default jobs (one per processor);
#   - suncalc computing and writing the same days' dawn, sunrise, sunset
#     and dusk in node;
#   - peak memory (maximum resident set) for 10^4 to 10^7 driver lines, and
#     for 10^6 lines piped through standard input;
#   - the median wall time of a one-line chart over 30 runs (and of
#     /bin/true, the cost of starting any process here);
#   - the same 1,000,000 city-days with --jobs 1 without TZNAMES.DAT (every
#     city by the classic rule) beside the bundled place rules (every city by
#     its zone's own rules, the runs above): time and peak memory of each.
# Usage: bench/dawntab_speed.sh BUILD_DIR [--quick]   (--quick: up to 10^6 lines)
# Targets: >= 2,000,000 lines/s with the default jobs, >= 1,300,000 on one
# processor, >= 40x suncalc; <= 16 MB at 10^7 lines; <= 2 ms a one-line job;
# by the place rules >= 1,000,000 lines/s on one processor, and peak memory
# per line as by the classic rule (the zone rules cost once, not per line).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR [--quick]}" && pwd)"
quick="${2:-}"
for f in dawntab CITIES.DAT TIMEZONE.DAT DAWNTAB.CFG bench/walltime; do
  [ -e "$build/$f" ] || { echo "dawntab_speed: $build/$f is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$HERE/dawntab_common.sh"
installsuncalc

lines=1000000
driver "$lines" "$work/1M.DRV"
cores=$(nproc)
one=(taskset -c 0)
command -v taskset >/dev/null 2>&1 || one=()

t_one=$(seconds "${one[@]}" "$build/dawntab" --jobs 1 "$work/1M.DRV")
t_all=$(seconds "$build/dawntab" "$work/1M.DRV")
export NODE_PATH="$scratch/node_modules"
t_suncalc=$(seconds "${one[@]}" node "$HERE/suncalc_chart.js" "$build/CITIES.DAT" "$work/1M.DRV")

echo "dawntab_speed: $lines random bundled city-days, $cores processors"
awk -v n="$lines" -v a="$t_one" -v b="$t_all" -v s="$t_suncalc" -v c="$cores" 'BEGIN {
  printf "  %-34s %12s %10s %14s\n", "run", "seconds", "lines/s", "x suncalc"
  printf "  %-34s %12.3f %10.0f %14s\n", "suncalc 2.0.2 (node, one processor)", s, n / s, "1.0"
  printf "  %-34s %12.3f %10.0f %14.1f\n", "dawntab --jobs 1 (one processor)", a, n / a, s / a
  printf "  %-34s %12.3f %10.0f %14.1f\n", "dawntab (--jobs " c ")", b, n / b, s / b
}'

echo "  peak memory (maximum resident set):"
sizes=(10000 100000 1000000)
[ "$quick" = "--quick" ] || sizes+=(10000000)
for n in "${sizes[@]}"; do
  driver "$n" "$work/N.DRV"
  printf "    %9d lines  file %7d KiB  --jobs 1 %7d KiB\n" "$n" "$(rss "$build/dawntab" "$work/N.DRV")" \
    "$(rss "$build/dawntab" --jobs 1 "$work/N.DRV")"
done
rm -f "$work/N.DRV"
printf "    %9d lines  piped through standard input: %d KiB\n" "$lines" \
  "$(/usr/bin/time -f "%M" sh -c "cat '$work/1M.DRV' | '$build/dawntab' - > /dev/null 2> /dev/null" 2>&1 | tail -1)"

head -1 "$work/1M.DRV" > "$work/ONE.DRV"
small=$("$build/bench/walltime" 30 "$build/dawntab" "$work/ONE.DRV")
true_ms=$("$build/bench/walltime" 30 /bin/true)
echo "  one-line chart: median of 30 runs $small ms (/bin/true: $true_ms ms)"
echo "  terminal libraries linked into dawntab: $(ldd "$build/dawntab" 2>/dev/null | grep -cE 'curses|tinfo' || true)"

# The place rules against the classic rule: the same program and days, in a
# directory without TZNAMES.DAT.
if [ -e "$build/TZNAMES.DAT" ]; then
  mkdir "$work/classic"
  cp "$build/dawntab" "$build/CITIES.DAT" "$build/TIMEZONE.DAT" "$build/DAWNTAB.CFG" "$work/classic/"
  t_classic=$(seconds "${one[@]}" "$work/classic/dawntab" --jobs 1 "$work/1M.DRV")
  m_keyed=$(rss "$build/dawntab" --jobs 1 "$work/1M.DRV")
  m_classic=$(rss "$work/classic/dawntab" --jobs 1 "$work/1M.DRV")
  head -100000 "$work/1M.DRV" > "$work/100K.DRV"
  m_keyed_small=$(rss "$build/dawntab" --jobs 1 "$work/100K.DRV")
  m_classic_small=$(rss "$work/classic/dawntab" --jobs 1 "$work/100K.DRV")
  awk -v n="$lines" -v a="$t_one" -v c="$t_classic" -v mk="$m_keyed" -v mc="$m_classic" \
      -v sk="$m_keyed_small" -v sc="$m_classic_small" 'BEGIN {
    printf "  place rules against the classic rule, --jobs 1, one processor:\n"
    printf "    %-26s %8.3f s %10.0f lines/s  peak %6d KiB (%6d KiB at 10^5 lines)\n", "place rules (TZNAMES.DAT)", a, n / a, mk, sk
    printf "    %-26s %8.3f s %10.0f lines/s  peak %6d KiB (%6d KiB at 10^5 lines)\n", "classic rule", c, n / c, mc, sc
    printf "    memory a line adds, 10^5 to 10^6 lines: %.2f bytes by the place rules, %.2f by the classic rule\n", (mk - sk) * 1024 / (n - 100000), (mc - sc) * 1024 / (n - 100000)
  }'
fi
