#!/usr/bin/env bash
# Builds the host preset, runs every benchmark and prints one table: benchmark,
# measured, anchor, ratio, goal. A ratio is the measured time over the time of its
# anchor in the same run; ratios carry between machines, absolute times do not
# (docs/performance.md). Missed goals are reported, never failed on.
#
#   scripts/bench.sh                 # every benchmark, 5 repetitions each
#   BENCH_REPETITIONS=9 scripts/bench.sh
#
# The full results (every benchmark, every statistic) stay in
# build/host/bench-results/, one Google Benchmark JSON file per program.
set -euo pipefail
cd "$(dirname "$0")/.."

# The rows of the table, one a line: label | measured | anchor | goal. Measured and
# anchor are Google Benchmark names; the goal is the largest ratio allowed (empty:
# none); a row without an anchor shows its time alone. A feature adds its rows here.
rows='
INI 100 KB ASCII, engine / inih parse alone | IniEngine/ascii/100KB   | InihParse/ascii/100KB |
INI 1 MB ASCII, engine / inih parse alone   | IniEngine/ascii/1MB     | InihParse/ascii/1MB   | 1.2
INI 100 KB UTF-8, engine / inih parse alone | IniEngine/utf8/100KB    | InihParse/utf8/100KB  |
INI 1 MB UTF-8, engine / inih parse alone   | IniEngine/utf8/1MB      | InihParse/utf8/1MB    |
INI 100 KB ASCII, engine / inih map         | IniEngine/ascii/100KB   | InihMap/ascii/100KB   |
INI 1 MB ASCII, engine / inih map           | IniEngine/ascii/1MB     | InihMap/ascii/1MB     |
INI 100 KB UTF-8, engine / inih map         | IniEngine/utf8/100KB    | InihMap/utf8/100KB    |
INI 1 MB UTF-8, engine / inih map           | IniEngine/utf8/1MB      | InihMap/utf8/1MB      |
INI 100 KB UTF-16LE / the same text ASCII   | IniEngine/utf16le/100KB | IniEngine/ascii/100KB |
INI 1 MB UTF-16LE / the same text ASCII     | IniEngine/utf16le/1MB   | IniEngine/ascii/1MB   | 1.5
Catalogue 100 from INI / raw decode         | CatalogueLoadFromIni/100        | CatalogueRawDecode/100   |
Catalogue 1000 from INI / raw decode        | CatalogueLoadFromIni/1000       | CatalogueRawDecode/1000  | 1.5
Catalogue 10000 from INI / raw decode       | CatalogueLoadFromIni/10000      | CatalogueRawDecode/10000 |
Catalogue 100 from registry / raw decode    | CatalogueLoadFromRegistry/100   | CatalogueRawDecode/100   |
Catalogue 1000 from registry / raw decode   | CatalogueLoadFromRegistry/1000  | CatalogueRawDecode/1000  | 1.5
Catalogue 10000 from registry / raw decode  | CatalogueLoadFromRegistry/10000 | CatalogueRawDecode/10000 |
Panel start-up / its port calls alone       | PanelStartUp                    | PanelStartUpPortCalls    |
EQ preset press / its port calls alone      | EqPresetPress                   | EqPresetPressPortCalls   |
Speaker drag step / its port calls alone    | SpeakerDragStep                 | SpeakerDragStepPortCalls |
EQ slider drag step / its port calls alone  | EqSliderDragStep                | EqSliderDragStepPortCalls |
Rotation tick / its port calls alone        | RotationTick                    | RotationTickPortCalls    |
Idle timer tick                             | IdleTick                        |                          |
Speaker payload computation                 | ComputeSpeakerPayload           |                          |
'

repetitions=${BENCH_REPETITIONS:-5}

scripts/setup.sh
cmake --preset host >/dev/null
cmake --build --preset host -j "$(nproc)"

results=build/host/bench-results
rm -rf "$results"
mkdir -p "$results"
# Each benchmark folder builds its programs beside its CMakeLists.txt.
mapfile -t programs < <(find build/host/bench -mindepth 2 -maxdepth 2 -type f -executable | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no benchmark programs were built (is Google Benchmark installed?)" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "=== $name" >&2
  # Repetitions in random order, so that a slow moment of a shared machine falls
  # on a measurement and its anchor alike; the median of each is compared.
  "$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json >/dev/null
done

echo
echo "Machine: $(nproc) cores, $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Medians of $repetitions repetitions; results in $results"
echo
ROWS="$rows" python3 - "$results"/*.json <<'EOF'
import json, os, sys

medians = {}
for path in sys.argv[1:]:
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median" and "error_occurred" not in b:
                scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
                medians[b["run_name"]] = b["real_time"] * scale

def shown(seconds):
    if seconds is None:
        return "not run"
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"

table = [("benchmark", "measured", "anchor", "ratio", "goal")]
for line in os.environ["ROWS"].strip().splitlines():
    label, measured, anchor, goal = (part.strip() for part in line.split("|"))
    m = medians.get(measured)
    a = medians.get(anchor) if anchor else None
    ratio = f"{m / a:.2f}" if m is not None and a else "-"
    verdict = "-"
    if goal:
        verdict = f"<= {goal}"
        if ratio != "-":
            verdict += " met" if m / a <= float(goal) else " MISSED"
    table.append((label, shown(m), shown(a) if anchor else "-", ratio, verdict))

widths = [max(len(row[i]) for row in table) for i in range(5)]
for n, row in enumerate(table):
    print("| " + " | ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)) + " |")
    if n == 0:
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
EOF
