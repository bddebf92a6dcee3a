#!/usr/bin/env bash
# leftovers.sh COMMAND [ARGS...]: runs the command (a run of the test suite)
# with a mark of this run alone in its environment, which every process it
# starts inherits (a tmux server and the programs in its panes too), and
# fails when a process with that mark outlives the command: a program, a
# tmux server or a helper a test started and did not end. Processes of other
# runs on the same machine carry another mark, or none, and are not looked
# at. The ones found are named and then killed, so that the machine is clean
# again. The command's own exit status wins when it failed.
set -u

mark="$$.$(date +%s%N).$RANDOM"
status=0
# Only the command gets the mark: the checks below run without it.
DAWN_SUITE_RUN="$mark" "$@" || status=$?

# marked: the processes of this run still there, one "pid name" a line (a
# file another user's process holds cannot be read, and is none of ours).
marked() {
  local environ pid
  for environ in $(grep -lszx -- "DAWN_SUITE_RUN=$mark" /proc/[0-9]*/environ); do
    pid="${environ#/proc/}"
    pid="${pid%/environ}"
    echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null)"
  done
}

# A process ended a moment ago (a tmux server told to go) may still be on
# its way out: up to 5 s for the last of them.
left=""
for _ in $(seq 25); do
  left="$(marked)"
  [ -z "$left" ] && break
  sleep 0.2
done

if [ -n "$left" ]; then
  echo "leftovers: $(echo "$left" | wc -l) process(es) of the test run are still there:" >&2
  while read -r pid _; do
    ps -o pid=,ppid=,etime=,args= -p "$pid" >&2 || true
  done <<<"$left"
  while read -r pid _; do
    kill -KILL "$pid" 2>/dev/null || true
  done <<<"$left"
  [ "$status" = 0 ] && status=1
fi
exit "$status"
