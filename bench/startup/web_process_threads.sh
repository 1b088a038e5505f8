#!/usr/bin/env bash
# Where the web processes' processor time goes during a start-up benchmark run: samples every
# thread on the measured cores with perf while the start-up driver runs, then prints, for each
# web process (the program's and the bare program's, warm-up runs included), the time of
#   - main:     the page's main thread (scripts, style, layout, recording the paint),
#   - raster:   Skia's painting workers (the tiles' pixels),
#   - compile:  the threaded compositor in LLVM (a software GL driver compiling shaders),
#   - composit: the rest of the threaded compositor,
#   - gl:       the software GL driver's own threads (drawing the composited layers),
# in total and in 100 ms steps where anything but the main thread was busy. The splash's
# stills come from a compositor that has not finished a frame, which the page's frame times
# show but not where the time went. Run on the cores to measure, with the start-up driver's
# build (a test build with benchmarks):
#
#   flock /tmp/zuv-bench-cores.lock bench/startup/web_process_threads.sh build-test 2,3 [ROUNDS [FIRST]]
#
# FIRST: how many rounds add a start with an empty cache folder (the driver's first starts), none
# by default; the driver's untimed first start of each program has one too.
set -euo pipefail

if [ "$#" -lt 2 ]; then
    echo "usage: $0 BUILD_DIR CORES [ROUNDS [FIRST]]" >&2
    exit 2
fi
build="$1"
cores="$2"
rounds="${3:-1}"
first_starts="${4:-0}"
driver="$build/bench/startup/zuv-bench-startup"
[ -x "$driver" ] || { echo "no start-up driver at $driver" >&2; exit 2; }
command -v perf >/dev/null || { echo "perf is not installed" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/zuv-web-threads.XXXXXX")"
trap 'rm -rf "$work"' EXIT
rate=999

perf record -q -C "$cores" -F "$rate" -o "$work/perf.data" -- \
    taskset -c "$cores" xvfb-run -a -s "-screen 0 1920x1080x24" "$driver" "$rounds" "$first_starts" \
    >"$work/driver.txt" 2>&1 || true
sed -n '/^the splash, from/,/exec -> its first frame/p' "$work/driver.txt"

perf script -i "$work/perf.data" -F comm,pid,time,ip,dso 2>/dev/null |
    awk -v rate="$rate" '
    {
        thread = $1; pid = $2; at = $3; sub(":", "", at)
        if (thread == "WebKitWebProces") web[pid] = 1
        if (thread ~ /^llvmpipe/) kind = "gl"
        else if (thread ~ /Compositor$/) kind = ($0 ~ /libLLVM/) ? "compile" : "composit"
        else if (thread ~ /^Skia.*Worker$/) kind = "raster"
        else if (thread == "WebKitWebProces") kind = "main"
        else next
        step = int(at * 10)
        total[pid, kind]++
        busy[pid, step, kind]++
        if (!(pid in first) || step < first[pid]) first[pid] = step
        if (!(pid in last) || step > last[pid]) last[pid] = step
    }
    END {
        split("main raster compile composit gl", kinds, " ")
        ms = 1000 / rate
        for (pid in web) {
            printf "web process %s, in ms:", pid
            for (k = 1; k <= 5; k++) printf " %s %d", kinds[k], total[pid, kinds[k]] * ms
            printf "\n  since its first sample   main raster compile composit     gl\n"
            for (step = first[pid]; step <= last[pid]; step++) {
                other = busy[pid, step, "raster"] + busy[pid, step, "compile"] + busy[pid, step, "composit"] + busy[pid, step, "gl"]
                if (other * ms < 20) continue
                printf "  %8.1f s      ", (step - first[pid]) / 10
                for (k = 1; k <= 5; k++) printf " %6d", busy[pid, step, kinds[k]] * ms
                printf "\n"
            }
        }
    }'
