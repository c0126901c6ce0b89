#!/usr/bin/env bash
# Makes the intro clip of the story video (assets/video/intro.mp4) with the project's own tool
# (tools/make_intro_clip/main.cpp: the night city drawn frame by frame, encoded by libavcodec).
# Usage: tools/make_intro_clip.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target nightpaw_make_clip >/dev/null
mkdir -p assets/video
./build/release/nightpaw_make_clip assets/video/intro.mp4 "${1:-3}"
