#!/usr/bin/env bash
# Processor time of a program waiting in evget with nothing happening: the
# program runs in a private tmux server and its user + system time is read
# from /proc over ten seconds. Target: below 2% of one core.
#   bench/evget_idle.sh BUILD_DIR
set -euo pipefail
prog="${1:-build-bench}/bench/evget_idle"
[ -x "$prog" ] || { echo "evget_idle: $prog not built" >&2; exit 1; }
command -v tmux >/dev/null || { echo "evget_idle: tmux not installed" >&2; exit 1; }

sock="dawn-idle-$$"
pidfile="$(mktemp)"
tm() { tmux -L "$sock" "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -f "$pidfile"' EXIT

tm -f /dev/null new-session -d -s t -x 80 -y 25 \
  "TERM=tmux-256color sh -c 'echo \$\$ > $pidfile; exec $prog'"
for _ in $(seq 50); do [ -s "$pidfile" ] && break; sleep 0.1; done
pid="$(cat "$pidfile")"
sleep 1  # let it start up

cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
seconds=10
before="$(cpu)"
sleep "$seconds"
after="$(cpu)"
tm send-keys -t t Escape
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "evget idle wait: %.2f%% of one core over %d s (target < 2%%)\n", 100 * t / hz / s, s }'
