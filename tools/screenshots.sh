#!/usr/bin/env bash
# Renders chosen frames of a scripted run (no input, seed 7: the cat runs, gets hurt, dies, the
# continue offer counts down, the result window opens), the first-run tutorial and the menu, in
# English and in Russian.
# Usage: tools/screenshots.sh [OUT_DIR] [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
bin=${2:-build/release/nightpaw}
mkdir -p "$out"
for lang in en ru; do
  data=$(mktemp -d)
  [ "$lang" = ru ] && "$bin" prefs set Language int 0 --data-dir "$data"
  # The road shots are of a run past the first-run tutorial and the menu shots past the story slides.
  "$bin" prefs set IsTutorOn int 0 --data-dir "$data"
  "$bin" prefs set StoryVideo int 1 --data-dir "$data"
  "$bin" --headless --scene play --frames 3400 --seed 7 --data-dir "$data" --window 1280x720 \
    --screenshot "240:$out/$lang-road.png" --screenshot "1500:$out/$lang-hazards.png" \
    --screenshot "3060:$out/$lang-continue.png" --screenshot "3380:$out/$lang-result.png" >/dev/null
  # The first-run tutorial on a store of its own: the drag hint, half faded, then the shot step.
  tut=$(mktemp -d)
  [ "$lang" = ru ] && "$bin" prefs set Language int 0 --data-dir "$tut"
  { echo "95 down 0 412 772"; for i in $(seq 0 249); do echo "$((96 + i)) move 0 $((413 - i % 2)) 772"; done
    echo "350 up 0 412 772"; } >"$tut/drags.input"
  "$bin" --headless --scene play --frames 380 --data-dir "$tut" --window 1280x720 --input "$tut/drags.input" \
    --screenshot "93:$out/$lang-tutorial-drag.png" --screenshot "200:$out/$lang-tutorial-fading.png" \
    --screenshot "380:$out/$lang-tutorial-shot.png" >/dev/null
  rm -rf "$tut"
  "$bin" --headless --scene menu --frames 30 --data-dir "$data" --window 1280x720 \
    --screenshot "20:$out/$lang-menu.png" >/dev/null
  rm -rf "$data"
done
# The daily quest and reward windows of the menu on the 5th: a quest waiting for its claim, one
# in progress and one claimed; the coin card claimed today, the crystal cards still to claim.
daily=$(mktemp -d)
printf '{"screen": [1280, 720], "localTime": "2026-12-05T10:00:00"}\n' > "$daily/device.json"
printf '10 down 0 90 275\n11 up 0 90 275\n40 down 0 1045 230\n41 up 0 1045 230\n60 down 0 90 465\n61 up 0 90 465\n' \
  > "$daily/taps.txt"
for lang in en ru; do
  data="$daily/$lang"
  mkdir -p "$data"
  for kv in "Language $([ "$lang" = ru ] && echo 0 || echo 1)" "LastDayUpdateQuests 5" "CurQuest0 3" \
            "CurQuest1 0" "CurQuest2 4" "QuestProgress3 300" "QuestProgress0 2480" "QuestProgress4 50" \
            "Rewarded4 1" "LastDayGetRewardSimple 5"; do
    set -- $kv
    "$bin" prefs set "$1" int "$2" --data-dir "$data" >/dev/null
  done
  "$bin" --headless --scene menu --frames 90 --data-dir "$data" --device "$daily/device.json" \
    --input "$daily/taps.txt" --window 1280x720 --screenshot "30:$out/$lang-quests.png" \
    --screenshot "85:$out/$lang-rewards.png" >/dev/null
done
rm -rf "$daily"
ls "$out"
