# Shared by the dawntab benchmarks; sourced after $build and $work are set.

# driver LINES FILE: random bundled cities and days (1900-2099), month-first
# dates, the same lines for the same LINES.
driver() {
  awk -v lines="$1" -v seed="$1" 'BEGIN { srand(seed) }
    !/^\*/ && length($0) >= 45 { city[n++] = substr($0, 1, 24) }
    END {
      for (i = 0; i < lines; i++) {
        printf "%s  %02d/%02d/%04d\r\n", city[int(rand() * n)], int(rand() * 12) + 1,
               int(rand() * 28) + 1, 1900 + int(rand() * 200)
      }
    }' "$build/CITIES.DAT" > "$2"
}

# seconds COMMAND...: the best wall time of three runs.
seconds() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>> "$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 1; }
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

# installsuncalc: the peer, suncalc $SUNCALC_VERSION, in bench/.scratch (once);
# $scratch names that directory.
SUNCALC_VERSION=2.0.2
scratch="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/.scratch"
installsuncalc() {
  if [ "$(node -p "require('$scratch/node_modules/suncalc/package.json').version" 2>/dev/null || true)" != "$SUNCALC_VERSION" ]; then
    mkdir -p "$scratch"
    (cd "$scratch" && npm install --silent --no-save --prefix "$scratch" "suncalc@$SUNCALC_VERSION" >/dev/null)
  fi
}

# rss COMMAND...: the maximum resident set in KiB.
rss() {
  /usr/bin/time -f "%M" -o "$work/rss.txt" "$@" > /dev/null 2>> "$work/stderr.txt"
  tail -1 "$work/rss.txt"
}
