#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Arguments go to the game
# (e.g. --scene play). Without a display the game runs headless and prints its summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "play: no display found; running headless" >&2
  exec ./build/release/nightpaw --headless --scene play "$@"
fi
exec ./build/release/nightpaw "$@"
