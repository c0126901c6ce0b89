#!/usr/bin/env bash
# Builds the release preset, runs every benchmark (arguments go to the benchmark executable, e.g.
# --benchmark_filter=BM_MixFrame), prints each benchmark's numbers, then the table of the figures
# the targets are stated in, each beside its target (README: Benchmarks). The windowed start-up
# and the OpenGL render benchmarks need a display: without one, Xvfb is started for the run when
# it is installed (otherwise they fall back to SDL's offscreen driver or skip, saying so).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target nightpaw_bench >/dev/null
out=$(mktemp); trap 'rm -f "$out"; [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    export DISPLAY=":$n"
    break
  done
fi
./build/release/bench/nightpaw_bench --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null 2>&1
python3 - "$out" <<'PY'
import json, math, sys
data = json.load(open(sys.argv[1]))
ctx = data["context"]
print(f"machine: {ctx.get('host_name','?')}, {ctx['num_cpus']} cpus at {ctx['mhz_per_cpu']} MHz, "
      f"load {ctx.get('load_avg', '?')}, benchmark library built {ctx.get('library_build_type','?')}")
skip = {"name","run_name","run_type","repetitions","repetition_index","threads","iterations","real_time","cpu_time","time_unit","family_index","per_family_instance_index","aggregate_name","aggregate_unit","label","error_occurred","error_message"}
bench = {}
rows = []
for b in data["benchmarks"]:
    name = b["name"].split("/iterations:")[0].replace("/manual_time", "")
    bench[name] = b
    unit = b.get("time_unit", "ns")
    if b.get("error_occurred"):
        rows.append((name, "skipped", b.get("error_message", "")))
        continue
    extra = ", ".join(f"{k}={v:.3g}" if isinstance(v, float) else f"{k}={v}" for k, v in b.items() if k not in skip)
    rows.append((name, f"{b['real_time']:.3g} {unit}", extra))
w = max(len(r[0]) for r in rows)
print(f"{'benchmark':<{w}}  {'time':>12}  counters")
for name, t, extra in rows:
    print(f"{name:<{w}}  {t:>12}  {extra}")

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds
def value(name, field):
    """A benchmark's time (field "time", in µs) or one of its counters; None when not measured."""
    b = bench.get(name)
    if b is None or b.get("error_occurred"):
        return None
    if field == "time":
        return b["real_time"] * SCALE[b.get("time_unit", "ns")]
    return b.get(field)
def exponent(field, small="BM_MixFrame/165", large="BM_MixFrame/550"):
    a, b = value(small, field), value(large, field)
    if not a or not b:
        return None
    return math.log(b / a) / math.log(550 / 165)

# The table of targets: figure, how it is read, target, unit shown. A figure reads a benchmark by
# name, so adding the benchmark (same name) is all it takes to fill its row.
ms = lambda name, field="time": (lambda: None if value(name, field) is None else
                                 value(name, field) / (1e3 if field == "time" else 1))
us = lambda name, field="time": (lambda: value(name, field))
# Batches and texture changes are what a GPU driver pays: read from the OpenGL frame, and from the
# software one (which draws large pictures piece by piece and batches nothing) where it is skipped.
gpu = lambda field: (lambda: value("BM_RenderBusiestOpenGL", field) if value("BM_RenderBusiestOpenGL", field)
                     is not None else value("BM_RenderBusiestSoftware", field))
table = [
    ("busy frame, peers' mix, mean incl. room frames, 55 per room", us("BM_MixFrame/55"), 5, "µs"),
    ("  165 per room", us("BM_MixFrame/165"), 15, "µs"),
    ("  550 per room", us("BM_MixFrame/550"), 50, "µs"),
    ("p99 at 55 per room", us("BM_MixFrame/55", "p99_us"), 20, "µs"),
    ("growth exponent 165 -> 550, mean", lambda: exponent("mean_us"), 1.1, ""),
    ("  room frames (mean)", lambda: exponent("room_mean_us"), 1.1, ""),
    ("  p99", lambda: exponent("p99_us"), 1.1, ""),
    ("main-thread cost of a frame that writes the store", us("BM_StoreFrameCommit"), 2, "µs"),
    ("bot level 3 per frame", us("BM_AutoPlayerFrame"), 50, "µs"),
    ("busiest frame, software renderer 1280 x 720", ms("BM_RenderBusiestSoftware"), 4, "ms"),
    ("busiest frame, OpenGL renderer on Mesa (Xvfb), beside it", ms("BM_RenderBusiestOpenGL"), None, "ms"),
    ("draw batches in the busiest frame (OpenGL)", gpu("DrawBatches"), 20, ""),
    ("texture changes in the busiest frame (OpenGL)", gpu("TextureChanges"), 20, ""),
    ("headless process to first frame", ms("BM_ProcessStartupHeadless"), 15, "ms"),
    ("windowed process to first frame (Xvfb)", ms("BM_ProcessStartupWindowed"), 150, "ms"),
    ("  the first start after installing (layers rasterised)", ms("BM_ProcessStartupWindowedFirstLaunch"), None, "ms"),
    ("  into the menu (a player's first screen)", ms("BM_ProcessStartupWindowedMenu"), None, "ms"),
    ("heap allocations in frames that spawn nothing", us("BM_AllocationsPerFrame", "allocs_per_frame_without_spawns"), 0, "per frame"),
    ("  with the SQLite store", us("BM_AllocationsPerFrameSqlite", "allocs_per_frame_without_spawns"), 0, "per frame"),
]
print()
fw = max(len(f) for f, *_ in table)
print(f"{'figure':<{fw}}  {'measured':>12}  {'target':>10}")
for figure, read, target, unit in table:
    v = read()
    shown = "not measured" if v is None else f"{v:.3g} {unit}".strip()
    goal = "-" if target is None else f"<= {target:g} {unit}".strip()
    mark = "" if v is None or target is None else ("  ok" if v <= target else "  MISS")
    print(f"{figure:<{fw}}  {shown:>12}  {goal:>10}{mark}")
if value("BM_ProcessStartupWindowed", "offscreen"):
    print("(the windowed start-up ran on SDL's offscreen driver: no display and no Xvfb)")
PY
