#!/usr/bin/env bash
# Processor time and wake-ups of dawntab --wait while it sleeps: the program
# waits for a sunrise an hour ahead (--now) and its user + system time and
# context switches are read from /proc over ten seconds. It sleeps in one
# wait, so both should be zero.
#   bench/dawntab_wait_idle.sh BUILD_DIR
set -euo pipefail
build="${1:-build-bench}"
[ -x "$build/dawntab" ] || { echo "dawntab_wait_idle: $build/dawntab not built" >&2; exit 1; }
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/dawntab" "$build/CITIES.DAT" "$build/TIMEZONE.DAT" "$build/DAWNTAB.CFG" "$work/"
[ -f "$build/TZNAMES.DAT" ] && cp "$build/TZNAMES.DAT" "$work/"
"$work/dawntab" --wait sunrise --city "Denver CO" --now 2026-06-21T04:30 &
pid=$!
sleep 1  # let it start up

cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
switches() { awk '/^voluntary_ctxt_switches/ {v = $2} /^nonvoluntary_ctxt_switches/ {n = $2} END {print v + n}' "/proc/$pid/status"; }
hz="$(getconf CLK_TCK)"
seconds=10
before="$(cpu)"; woke="$(switches)"
sleep "$seconds"
after="$(cpu)"; woke="$(($(switches) - woke))"
kill -TERM "$pid"
status=0; wait "$pid" || status=$?
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" -v w="$woke" -v st="$status" \
  'BEGIN { printf "dawntab --wait idle: %.2f%% of one core, %d wake-ups over %d s; SIGTERM status %d\n", 100 * t / hz / s, w, s, st }'
