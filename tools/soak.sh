#!/usr/bin/env bash
# One simulated hour of autoplay sessions (runs, deaths, results, new runs) in the sanitizer build.
# Prints the live object count and memory as the hour goes by, then checks that the store is intact.
# Usage: tools/soak.sh [MINUTES (default 60)] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
seed=${2:-1}
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)" --target nightpaw >/dev/null
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
frames=$((minutes * 3600))
# The bot plays runs, not the first-run tutorial (which waits for its gestures).
./build/sanitize/nightpaw prefs set IsTutorOn int 0 --data-dir "$data"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
NIGHTPAW_SOAK_REPORT=18000 ./build/sanitize/nightpaw --headless --scene play --frames "$frames" --seed "$seed" \
  --autoplay 2 --data-dir "$data" >"$data/summary.json" 2>"$data/log.txt" || { tail -40 "$data/log.txt"; exit 1; }
grep -E '^\[info\] SOAK' "$data/log.txt" || true
echo "summary: $(cat "$data/summary.json")"
./build/sanitize/nightpaw prefs list --data-dir "$data" | head -20
sqlite3 "$data/prefs.sqlite" 'PRAGMA integrity_check' 2>/dev/null || python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("PRAGMA integrity_check").fetchone()[0])
PY
