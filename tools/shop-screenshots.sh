#!/usr/bin/env bash
# Renders the shop's four pages at 1280 x 720 in English and in Russian, with a store that shows
# every kind of card: bought, worn and selectable skins, upgrade lines at levels 0, 4 and 5, prices
# that can and cannot be paid, the video card and the free crystal cards.
# Usage: tools/shop-screenshots.sh [OUT_DIR] [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
bin=${2:-build/release/nightpaw}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"screen": [1280, 720], "localTime": "2026-12-05T10:00:00"}' > "$work/device.json"
# The shop button (bottom left), then the tabs along the top of the window (pixels at 1280 x 720).
cat > "$work/taps.txt" <<'TAPS'
10 down 0 145 640
11 up 0 145 640
60 down 0 502 146
61 up 0 502 146
90 down 0 777 146
91 up 0 777 146
120 down 0 1052 146
121 up 0 1052 146
TAPS
for lang in en ru; do
  data="$work/$lang"
  for kv in "Language int $([ "$lang" = ru ] && echo 0 || echo 1)" "Money int 5200" "Crystal int 60" \
            "Skin4 int 1" "Skin7 int 1" "CurrentSkin int 7" "HealthUpgrade int 4" "MultiplyUpgrade int 5" \
            "MagnitUpgrade int 2"; do
    # shellcheck disable=SC2086
    "$bin" prefs set $kv --data-dir "$data"
  done
  "$bin" --headless --scene menu --frames 140 --device "$work/device.json" --input "$work/taps.txt" \
    --data-dir "$data" --window 1280x720 --screenshot "8:$out/$lang-shop-menu.png" \
    --screenshot "50:$out/$lang-shop-upgrades.png" --screenshot "80:$out/$lang-shop-skins.png" \
    --screenshot "110:$out/$lang-shop-coins.png" --screenshot "138:$out/$lang-shop-crystals.png" >/dev/null
done
ls "$out"/*shop*
