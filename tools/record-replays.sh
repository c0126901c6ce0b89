#!/usr/bin/env bash
# Re-records the committed replays in tests/data/replays (run it after a deliberate change of the
# game's rules; the determinism test then checks that each replay still ends as recorded).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/nightpaw}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/device.json" <<'JSON'
{"platform":"android","screen":[1920,1080],"systemLanguage":"en","network":"local","localTime":"2026-12-05T10:00:00",
 "ads":{"rewarded":"reward","interstitial":"loads"}}
JSON
# The bot plays a run, not the first-run tutorial: the store starts with the tutorial done.
"$bin" prefs set IsTutorOn int 0 --data-dir "$tmp/data"
# Four minutes: the fair bot lives minutes now, and the replay is to hold a death and the continue.
"$bin" --headless --scene play --frames 14400 --seed 3 --autoplay 2 --device "$tmp/device.json" \
  --data-dir "$tmp/data" --record tests/data/replays/autoplay-death.rep >/dev/null
echo "recorded tests/data/replays/autoplay-death.rep"
# The strong bot's own run: the determinism test plays it again with the bot and wants the very same
# recording, so a change that makes the bot decide differently shows (keep the device and store as
# the test writes them).
rm -rf "$tmp/strong" && "$bin" prefs set IsTutorOn int 0 --data-dir "$tmp/strong"
"$bin" --headless --scene play --frames 3600 --seed 5 --autoplay 3 --device "$tmp/device.json" \
  --data-dir "$tmp/strong" --record tests/data/replays/autoplay-strong.rep >/dev/null
echo "recorded tests/data/replays/autoplay-strong.rep"
