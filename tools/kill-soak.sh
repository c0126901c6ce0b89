#!/usr/bin/env bash
# Kills autoplay runs with SIGKILL at random moments, N times on one data folder, and checks the
# store after each kill: SQLite's integrity check passes, `prefs list` reads it, nothing was moved
# aside, and the values only earning can change (Money, Score) never go backwards.
# Usage: tools/kill-soak.sh [N (default 200)] [BINARY (default build/ci/nightpaw)]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-200}
bin=${2:-build/ci/nightpaw}
[ -x "$bin" ] || { cmake --preset ci >/dev/null && cmake --build --preset ci -j "$(nproc)" --target nightpaw >/dev/null; }
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
value() { "$bin" prefs get "$1" --data-dir "$data" 2>/dev/null || echo 0; }
money=0 score=0
for i in $(seq 1 "$n"); do
  "$bin" --headless --scene play --frames 1000000 --seed "$i" --autoplay 3 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the store's open to deep into the run.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + (r % 2000) / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check=$(python3 -c 'import sqlite3,sys; print(sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True).execute("PRAGMA integrity_check").fetchone()[0])' \
          "$data/prefs.sqlite" 2>&1 || true)
  [ -f "$data/prefs.sqlite" ] && [ "$check" != "ok" ] && { echo "kill $i: integrity check: $check"; exit 1; }
  "$bin" prefs list --data-dir "$data" >/dev/null || { echo "kill $i: prefs list failed"; exit 1; }
  if ls "$data" | grep -q damaged; then echo "kill $i: a store was moved aside: $(ls "$data")"; exit 1; fi
  m=$(value Money) s=$(value Score)
  [ "$m" -ge "$money" ] || { echo "kill $i: Money went back from $money to $m"; exit 1; }
  [ "$s" -ge "$score" ] || { echo "kill $i: Score went back from $score to $s"; exit 1; }
  money=$m score=$s
  [ $((i % 20)) -eq 0 ] && echo "kill-soak: $i kills, store intact, Money $money, Score $score"
done
echo "kill-soak: $n kills, store intact every time, Money $money, Score $score"
