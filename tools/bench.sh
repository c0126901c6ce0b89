#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, then prints one table of the numbers the
# targets are stated in (see README: Benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target nightpaw_bench >/dev/null
out=$(mktemp); trap 'rm -f "$out"' EXIT
./build/release/bench/nightpaw_bench --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
python3 - "$out" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
ctx = data["context"]
print(f"machine: {ctx.get('host_name','?')}, {ctx['num_cpus']} cpus at {ctx['mhz_per_cpu']} MHz, build {ctx.get('library_build_type','?')}")
skip = {"name","run_name","run_type","repetitions","repetition_index","threads","iterations","real_time","cpu_time","time_unit","family_index","per_family_instance_index","aggregate_name","aggregate_unit","label"}
rows = []
for b in data["benchmarks"]:
    unit = b.get("time_unit", "ns")
    extra = ", ".join(f"{k}={v:.3g}" if isinstance(v, float) else f"{k}={v}" for k, v in b.items() if k not in skip)
    rows.append((b["name"], f"{b['real_time']:.3g} {unit}", extra))
w = max(len(r[0]) for r in rows)
print(f"{'benchmark':<{w}}  {'time':>12}  counters")
for name, t, extra in rows:
    print(f"{name:<{w}}  {t:>12}  {extra}")
PY
