#!/bin/sh
# Runs the catalogue, archive-check, agent-runner, configuration-edit, source-cache and
# agent-health benchmarks and compares two runs.
#
#   bench/compare.sh run BUILD_DIR OUT_DIR   # one JSON file per program in OUT_DIR
#   bench/compare.sh compare OLD_DIR NEW_DIR # per case: old and new time, and the change
#
# A typical comparison of two commits: build each, `run` each into its own folder, then
# `compare` the two folders. Extra arguments after `run BUILD_DIR OUT_DIR` go to every program
# (for instance --benchmark_filter=Overview or --benchmark_repetitions=5).
set -eu

programs="zuv-bench-catalog zuv-bench-catalog_load zuv-bench-catalog_query zuv-bench-archive_check
zuv-bench-agent_process zuv-bench-config_edit zuv-bench-source_cache zuv-bench-agent_health"

usage() {
    echo "usage: $0 run BUILD_DIR OUT_DIR [benchmark options] | compare OLD_DIR NEW_DIR" >&2
    exit 2
}

[ $# -ge 3 ] || usage
mode=$1
shift

case "$mode" in
run)
    build=$1
    out=$2
    shift 2
    mkdir -p "$out"
    for program in $programs; do
        if [ ! -x "$build/bench/$program" ]; then
            echo "skipped: $build/bench/$program is not built" >&2
            continue
        fi
        echo "running $program" >&2
        "$build/bench/$program" --benchmark_out="$out/$program.json" \
            --benchmark_out_format=json "$@" >/dev/null
    done
    ;;
compare)
    exec python3 - "$1" "$2" <<'PY'
import json, pathlib, sys

def cases(folder):
    found = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        for run in json.loads(path.read_text())["benchmarks"]:
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            if "error_occurred" in run and run["error_occurred"]:
                continue
            found[(path.stem, run["name"])] = (run["real_time"], run["time_unit"])
    return found

old, new = cases(sys.argv[1]), cases(sys.argv[2])
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
print(f"{'program':24} {'case':44} {'old ms':>11} {'new ms':>11} {'change':>8}")
for key in sorted(old.keys() | new.keys()):
    a, b = old.get(key), new.get(key)
    fa = a[0] * scale[a[1]] if a else None
    fb = b[0] * scale[b[1]] if b else None
    change = f"{(fb - fa) / fa * 100:+.1f}%" if fa and fb else "-"
    show = lambda v: f"{v:11.4f}" if v is not None else f"{'-':>11}"
    print(f"{key[0]:24} {key[1]:44} {show(fa)} {show(fb)} {change:>8}")
PY
    ;;
*)
    usage
    ;;
esac
