#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test; then runs each fuzz
# target briefly (NIGHTPAW_FUZZ_SECONDS, default 10; 0 skips). The browser build is built and
# played in headless chromium when its inputs changed since the last passing run on this machine,
# else while the run has time left, and never past the time limit below (tools/web.sh ci;
# NIGHTPAW_WEB_TEST=0 skips it, 1 runs it anyway). Last, the sanitize preset is built and the
# whole suite runs again under ASan + UBSan. On a 2-core machine that takes about a quarter of an
# hour, so by default it runs only when the steps before it left room for it in the hour CI allows
# (NIGHTPAW_TIME_LIMIT_MINUTES, default 60); NIGHTPAW_SANITIZE_TESTS=1 always runs it, 0 never.
# See the README.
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
if [ "${NIGHTPAW_WEB_TEST:-1}" != 0 ]; then
  NIGHTPAW_CI_ELAPSED=$SECONDS ./tools/web.sh ci
fi
# What the sanitize step needs on 2 cores (build ~13 min, suite ~5 min), with a margin.
sanitize_minutes=22
limit_minutes=${NIGHTPAW_TIME_LIMIT_MINUTES:-60}
sanitize=${NIGHTPAW_SANITIZE_TESTS:-auto}
probe=$(mktemp -d)
if [ "$sanitize" != 0 ] &&
   ! echo 'int main() { return 0; }' | c++ -x c++ -fsanitize=address,undefined - -o "$probe/probe" 2>/dev/null; then
  echo "test: sanitize step SKIPPED: the compiler cannot build with ASan + UBSan (libasan, libubsan)"
  sanitize=0
fi
rm -rf "$probe"
if [ "$sanitize" = auto ]; then
  if [ $((SECONDS / 60 + sanitize_minutes)) -le "$limit_minutes" ]; then
    sanitize=1
  else
    echo "test: sanitize step SKIPPED: $((SECONDS / 60)) of $limit_minutes minutes are gone and it needs" \
         "about $sanitize_minutes (NIGHTPAW_SANITIZE_TESTS=1 runs it anyway)"
  fi
fi
if [ "$sanitize" = 1 ]; then
  start=$SECONDS
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$(nproc)" --target nightpaw_tests
  ctest --preset sanitize -j "$(nproc)"
  echo "test: sanitize step took $((SECONDS - start)) s"
fi
