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
            "Rewarded4 1" "LastDayGetRewardSimple 5" "StoryVideo 1"; do
    set -- $kv
    "$bin" prefs set "$1" int "$2" --data-dir "$data" >/dev/null
  done
  "$bin" --headless --scene menu --frames 90 --data-dir "$data" --device "$daily/device.json" \
    --input "$daily/taps.txt" --window 1280x720 --screenshot "30:$out/$lang-quests.png" \
    --screenshot "85:$out/$lang-rewards.png" >/dev/null
done
rm -rf "$daily"
# The story slides of the first launch (first and last page), the settings window and a frame of
# the story video (the buttons top right), on fresh stores with a 1280 x 720 screen.
story=$(mktemp -d)
printf '{"screen": [1280, 720], "systemLanguage": "en"}\n' > "$story/device.json"
# Slides: two taps on the forward arrow. Settings: the slides closed, then the settings button.
# Video: the story button.
printf '20 down 0 1210 330\n21 up 0 1210 330\n30 down 0 1210 330\n31 up 0 1210 330\n' > "$story/slides.txt"
printf '10 down 0 1080 80\n11 up 0 1080 80\n' > "$story/settings.txt"
printf '10 down 0 960 80\n11 up 0 960 80\n' > "$story/video.txt"
for lang in en ru; do
  for part in slides settings video; do
    data="$story/$lang-$part"
    mkdir -p "$data"
    [ "$lang" = ru ] && "$bin" prefs set Language int 0 --data-dir "$data" >/dev/null
    [ "$part" = slides ] || "$bin" prefs set StoryVideo int 1 --data-dir "$data" >/dev/null
    case $part in
      slides) shots=(--screenshot "10:$out/$lang-story-first.png" --screenshot "40:$out/$lang-story-last.png") ;;
      settings) shots=(--screenshot "40:$out/$lang-settings.png") ;;
      video) shots=(--screenshot "60:$out/$lang-video.png") ;;
    esac
    "$bin" --headless --scene menu --frames 70 --data-dir "$data" --device "$story/device.json" \
      --input "$story/$part.txt" --window 1280x720 "${shots[@]}" >/dev/null
  done
done
rm -rf "$story"
ls "$out"
