#!/usr/bin/env bash
# dawntab on every core, each figure a ratio of runs made side by side:
#   - 2,000,000 random bundled city-days charted with the bundled
#     DAWNTAB.CFG into /dev/null: the default jobs against --jobs 1, on all
#     the processors this process may use and on 2, 4 and 8 of them (taskset);
#   - --jobs 1 against the same chart made by suncalc 2.0.2 in node
#     (bench/suncalc_chart.js: the check, the lookups, the zone rules, the
#     same text), on one processor;
#   - peak memory (maximum resident set) at the default jobs and at --jobs 64
#     on 10^7 lines;
#   - the same 2,000,000 lines through a pipe against the file;
#   - a one-line job against an empty program linked as dawntab is (median of
#     30 runs each, on one processor).
# Each time is the best of three runs; the machine may be shared, so the
# load average is printed with the figures.
# Usage: bench/dawntab_cores.sh BUILD_DIR [--quick]   (--quick: no 10^7 lines)
# Targets: default jobs >= 0.6 x the usable processors x --jobs 1; --jobs 1
# >= 20 x suncalc; <= 16 MB; the pipe >= half the file's rate; the one-line
# job <= 1.2 x the empty program.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR [--quick]}" && pwd)"
quick="${2:-}"
for f in dawntab CITIES.DAT TIMEZONE.DAT TZNAMES.DAT DAWNTAB.CFG bench/walltime bench/emptylinked; do
  [ -e "$build/$f" ] || { echo "dawntab_cores: $build/$f is missing" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$HERE/dawntab_common.sh"
installsuncalc
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

lines=2000000
driver "$lines" "$work/2M.DRV"
cpus=$(nproc)
echo "dawntab_cores: $lines random bundled city-days, $cpus usable processors; load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "  %-22s %10s %10s %8s %8s\n" "processors" "--jobs 1" "default" "ratio" "target"
for n in $cpus 8 4 2; do
  [ "$n" -le "$cpus" ] || continue
  pin=(taskset -c "0-$((n - 1))")
  t1=$(seconds "${pin[@]}" "$build/dawntab" --jobs 1 "$work/2M.DRV")
  tn=$(seconds "${pin[@]}" "$build/dawntab" "$work/2M.DRV")
  [ "$n" = "$cpus" ] && t_one_all=$t1 && t_default=$tn
  printf "  %-22s %9.3fs %9.3fs %8s %8s\n" "$n" "$t1" "$tn" "$(ratio "$t1" "$tn")x" \
    "$(awk -v n="$n" 'BEGIN { printf "%.1fx", 0.6 * n }')"
done

export NODE_PATH="$scratch/node_modules"
one=(taskset -c 0)
t_suncalc=$(seconds "${one[@]}" node "$HERE/suncalc_chart.js" "$build/CITIES.DAT" "$work/2M.DRV")
t_one=$(seconds "${one[@]}" "$build/dawntab" --jobs 1 "$work/2M.DRV")
echo "  suncalc $SUNCALC_VERSION chart (node, one processor): ${t_suncalc}s; dawntab --jobs 1: ${t_one}s:" \
  "$(ratio "$t_suncalc" "$t_one")x (target 20x); default jobs: $(ratio "$t_suncalc" "$t_default")x"

t_file=$(seconds "$build/dawntab" "$work/2M.DRV")
t_pipe=$(seconds sh -c "cat '$work/2M.DRV' | '$build/dawntab' -")
echo "  through a pipe: ${t_pipe}s against the file's ${t_file}s: $(ratio "$t_file" "$t_pipe") of its rate (target 0.5)"

if [ "$quick" != "--quick" ]; then
  driver 10000000 "$work/10M.DRV"
  echo "  peak memory at 10^7 lines: default jobs $(rss "$build/dawntab" "$work/10M.DRV") KiB," \
    "--jobs 64 $(rss "$build/dawntab" --jobs 64 "$work/10M.DRV") KiB (target <= 16384)"
  rm -f "$work/10M.DRV"
fi

head -1 "$work/2M.DRV" > "$work/ONE.DRV"
# Both on the one processor, so that neither waits for another.
small=$("${one[@]}" "$build/bench/walltime" 30 "$build/dawntab" "$work/ONE.DRV")
floor=$("${one[@]}" "$build/bench/walltime" 30 "$build/bench/emptylinked")
echo "  one-line job: median ${small} ms against ${floor} ms for an empty program linked as dawntab:" \
  "$(ratio "$small" "$floor")x (target 1.2x)"
