#!/usr/bin/env bash
# Processor time of dawnix with the sun-now window (F8) open and nothing
# typed: it wakes each quarter second and draws itself again each second.
# dawnix runs in a private tmux server on the bundled databases; its user +
# system time is read from /proc over 30 seconds. Target: below 0.5% of one
# core.
#   bench/dawnix_sunnow_idle.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ -x "$build/dawnix" ] || { echo "dawnix_sunnow_idle: $build/dawnix not built" >&2; exit 1; }
command -v tmux >/dev/null || { echo "dawnix_sunnow_idle: tmux not installed" >&2; exit 1; }

sock="dawn-sunnow-idle-$$"
work="$(mktemp -d)"
tm() { tmux -L "$sock" "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/dawnix" "$work/"
cp "$root/data/CITIES.DAT" "$root/data/TIMEZONE.DAT" "$root/data/TZNAMES.DAT" "$work/"

tm -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$work' && TERM=tmux-256color sh -c 'echo \$\$ > pid; exec ./dawnix'"
for _ in $(seq 50); do [ -s "$work/pid" ] && break; sleep 0.1; done
pid="$(cat "$work/pid")"
shows() { tm capture-pane -p -t t | grep -q -- "$1"; }
for _ in $(seq 50); do shows "Select City" && break; sleep 0.1; done
tm send-keys -t t d e n v e r Enter
for _ in $(seq 50); do shows "Denver CO" && break; sleep 0.1; done
tm send-keys -t t F8
for _ in $(seq 50); do shows " Sun Now " && break; sleep 0.1; done
shows " Sun Now " || { echo "dawnix_sunnow_idle: the window did not open" >&2; exit 1; }
sleep 1

cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
seconds=30
before="$(cpu)"
sleep "$seconds"
after="$(cpu)"
tm send-keys -t t Escape Escape
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" 'BEGIN {
  p = 100 * t / hz / s
  printf "dawnix sun-now window open: %.2f%% of one core over %d s (%d ticks; target < 0.5%%)\n", p, s, t
  if (p >= 0.5) { print "dawnix_sunnow_idle: TARGET MISSED"; exit 1 }
}'
