#!/usr/bin/env bash
# Installs missing packages, builds the release with the benchmark, and runs each case in a process of its own, on an
# Xvfb of its own. Each case prints `name ratio target`; the script fails when any case misses its target.
# Usage: scripts/bench.sh [CASE...] (all of them by default). BENCH_BUILD_DIR builds elsewhere than build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build/release}
programs=(tarvel_bench tarvel_editor_bench)

scripts/install-packages.sh build test bench
cmake --preset release -B "$build" -DTARVEL_BUILD_BENCHMARK=ON ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}
cmake --build "$build" --target "${programs[@]}"

# The server writes its display number on the pipe as it starts, and a case has still failed to open the display
# after that; so wait, within bounds, until a client gets an answer. Without -noreset the server would reset as each
# case leaves, while the next one connects.
exec {ready}<> <(:)
Xvfb -displayfd "$ready" -screen 0 1600x1000x24 -nolisten tcp -noreset 2>"$build/xvfb.log" &
server=$!
trap 'kill "$server"' EXIT
read -r -t 30 -u "$ready" display || { echo "Xvfb gave no display; see $build/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
for ((try = 0; try < 300; ++try)); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null || { echo "Xvfb on $DISPLAY takes no client; see $build/xvfb.log" >&2; exit 1; }
# Mesa's software renderer draws on the calling thread, so that a drawing's time is all in the process. No sound.
export LP_NUM_THREADS=0 ALSOFT_DRIVERS=null

missed=()
for program in "${programs[@]/#/$build/bench/}"; do
    for name in $("$program" --list); do
        if (($# == 0)) || [[ " $* " == *" $name "* ]]; then
            "$program" "$name" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true ||
                missed+=("$name")
        fi
    done
done
if ((${#missed[@]})); then
    echo "Missed: ${missed[*]}" >&2
    exit 1
fi
