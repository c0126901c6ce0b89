#!/usr/bin/env bash
# Renders chosen frames of a scripted run (no input, seed 7: the cat runs, gets hurt, dies, the
# continue offer counts down, the result window opens) in English and in Russian.
# Usage: tools/screenshots.sh [OUT_DIR] [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
bin=${2:-build/release/nightpaw}
mkdir -p "$out"
for lang in en ru; do
  data=$(mktemp -d)
  [ "$lang" = ru ] && "$bin" prefs set Language int 0 --data-dir "$data"
  "$bin" --headless --scene play --frames 3400 --seed 7 --data-dir "$data" --window 1280x720 \
    --screenshot "240:$out/$lang-road.png" --screenshot "1500:$out/$lang-hazards.png" \
    --screenshot "3060:$out/$lang-continue.png" --screenshot "3380:$out/$lang-result.png" >/dev/null
  "$bin" --headless --scene menu --frames 30 --data-dir "$data" --window 1280x720 \
    --screenshot "20:$out/$lang-menu.png" >/dev/null
  rm -rf "$data"
done
ls "$out"
