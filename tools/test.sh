#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test; then runs each fuzz
# target briefly (NIGHTPAW_FUZZ_SECONDS, default 10; 0 skips). NIGHTPAW_SANITIZE_TESTS=1 also
# builds the sanitize preset and runs the whole suite under ASan + UBSan (off by default: on CI's
# 2-core machine it does not fit the hour beside the rest; see the README). The browser build is
# built and played in headless chromium when its inputs changed since the last passing run on
# this machine, else while the run has time left (tools/web.sh ci; NIGHTPAW_WEB_TEST=0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
fuzz_seconds=${NIGHTPAW_FUZZ_SECONDS:-10}
if [ "$fuzz_seconds" -gt 0 ]; then
  start=$SECONDS
  ./tools/fuzz.sh --seconds "$fuzz_seconds"
  echo "test: fuzz step took $((SECONDS - start)) s"
fi
if [ "${NIGHTPAW_SANITIZE_TESTS:-0}" = 1 ]; then
  start=$SECONDS
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$(nproc)"
  ctest --preset sanitize -j "$(nproc)"
  echo "test: sanitize step took $((SECONDS - start)) s"
fi
if [ "${NIGHTPAW_WEB_TEST:-1}" != 0 ]; then
  NIGHTPAW_CI_ELAPSED=$SECONDS ./tools/web.sh ci
fi
