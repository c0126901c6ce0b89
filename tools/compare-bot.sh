#!/usr/bin/env bash
# Checks that two builds of the game make the autoplay bot play the same: for every seed and level
# both binaries play a headless run with the bot and record it, and the printed summaries and the
# recordings must be byte-identical. Run it before landing a change that is meant to make the bot
# cheaper without changing a single decision (build the old binary from main first and keep it).
#
#   tools/compare-bot.sh OLD_BINARY NEW_BINARY [FRAMES] [SEEDS] [LEVELS]
#
# FRAMES defaults to 5000, SEEDS to "1 2 3 7 11", LEVELS to "1 2 3". Both play with the assets
# beside the new binary (ASSETS=DIR to choose others). Exits 1 naming every run that differs, 2 on
# bad arguments.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 OLD_BINARY NEW_BINARY [FRAMES] [SEEDS] [LEVELS]" >&2
  exit 2
fi
old=$1 new=$2 frames=${3:-5000} seeds=${4:-1 2 3 7 11} levels=${5:-1 2 3}
for b in "$old" "$new"; do
  [ -x "$b" ] || { echo "$0: $b is not an executable" >&2; exit 2; }
done
assets=$(realpath "${ASSETS:-$(dirname "$new")/assets}")
[ -d "$assets" ] || { echo "$0: assets folder $assets does not exist (set ASSETS=DIR)" >&2; exit 2; }
case $frames in '' | *[!0-9]*) echo "$0: FRAMES must be a number, not '$frames'" >&2; exit 2 ;; esac
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/device.json" <<'JSON'
{"platform":"android","screen":[1920,1080],"systemLanguage":"en","network":"local","localTime":"2026-12-05T10:00:00",
 "ads":{"rewarded":"reward","interstitial":"loads"}}
JSON

# One run: the binary, a label for its files, the seed and the level. Every run gets a data folder
# of its own at the same relative place, so nothing in the recording can tell the two apart.
play() {
  local bin=$1 side=$2 seed=$3 level=$4
  local dir="$tmp/$side/s$seed-l$level"
  mkdir -p "$dir"
  (cd "$dir" &&
    "$bin" prefs set IsTutorOn int 0 --data-dir data >/dev/null &&
    "$bin" --headless --scene play --frames "$frames" --seed "$seed" --autoplay "$level" \
      --assets "$assets" --device "$tmp/device.json" --data-dir data --record run.rep >summary.json 2>log.txt) ||
    echo "exit $?" >>"$dir/summary.json"
}

jobs=${COMPARE_BOT_JOBS:-3}
for seed in $seeds; do
  for level in $levels; do
    for side in old new; do
      bin=$old; [ "$side" = new ] && bin=$new
      play "$(realpath "$bin")" "$side" "$seed" "$level" &
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    done
  done
done
wait

status=0
for seed in $seeds; do
  for level in $levels; do
    a="$tmp/old/s$seed-l$level" b="$tmp/new/s$seed-l$level"
    for f in summary.json run.rep; do
      if ! cmp -s "$a/$f" "$b/$f"; then
        echo "DIFFERS: seed $seed level $level $f"
        diff "$a/$f" "$b/$f" 2>&1 | head -5 || true
        status=1
      fi
    done
    [ -s "$a/run.rep" ] || { echo "NO RECORDING: seed $seed level $level"; status=1; }
  done
done
n=$(($(wc -w <<<"$seeds") * $(wc -w <<<"$levels")))
[ $status -eq 0 ] && echo "same: $n runs of $frames frames (seeds $seeds; levels $levels), summaries and recordings byte-identical"
exit $status
