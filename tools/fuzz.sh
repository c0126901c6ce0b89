#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang, ASan + UBSan) and runs each of them on a
# copy of its committed seed corpus in fuzz/corpus.
#
#   tools/fuzz.sh [MINUTES]        every target for MINUTES (default 5), several at once
#   tools/fuzz.sh --seconds S      every target for S seconds (CI's short run)
#
# New inputs the fuzzer finds stay in build/fuzz/work/NAME (not committed); a crash, leak or hang
# is saved in build/fuzz/findings/NAME and makes the script exit 1. Turn each finding into a fix
# and copy the input into fuzz/corpus/NAME: the corpus test (FuzzCorpus.*) of the normal suite
# replays every file there. Skips with a message, exit 0, when clang or libFuzzer is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=300
if [ "${1:-}" = "--seconds" ]; then seconds=${2:?--seconds needs a number}; elif [ -n "${1:-}" ]; then seconds=$(( $1 * 60 )); fi
probe=$(mktemp -d); trap 'rm -rf "$probe"' EXIT
if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: SKIPPED: clang++ with libFuzzer is not installed (apt-get install clang libclang-rt-14-dev)"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
targets=(DeviceProfile InputScript Replay Room TermTable Config StoreOpen)
jobs=$(( $(nproc) > 1 ? $(nproc) : 1 ))
status=0
run_one() {
  local name=$1 work=build/fuzz/work/$1 findings=build/fuzz/findings/$1
  mkdir -p "$work" "$findings"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  # -rss_limit_mb: the loaders bound what they read; a target growing past this is a finding.
  if build/fuzz/fuzz/fuzz_"$name" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
       -max_len=65536 -artifact_prefix="$findings"/ -print_final_stats=1 >build/fuzz/"$name".log 2>&1; then
    echo "fuzz: $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' build/fuzz/"$name".log | grep -o '[0-9]*$') runs in ${seconds}s, no finding"
  else
    echo "fuzz: $name: FOUND a problem, see build/fuzz/$name.log and $findings/"
    return 1
  fi
}
pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$name" & pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
