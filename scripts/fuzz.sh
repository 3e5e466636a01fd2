#!/usr/bin/env bash
# Without arguments, replays every corpus. With a name, runs that fuzzer; an input that finds a fault is written to
# build/fuzz/findings, and belongs in fuzz/corpus once the fault is mended.
# Usage: scripts/fuzz.sh [level|graph|rml|media [SECONDS [LIBFUZZER-OPTION...]]]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build test fuzz
cmake --preset fuzz ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}

if (($# == 0)); then
    cmake --build --preset fuzz
    exec ctest --preset fuzz --parallel "$(nproc)"
fi

name=$1
cmake --build --preset fuzz --target "${name}_fuzzer"
mkdir -p "build/fuzz/grown/$name" build/fuzz/findings
exec "build/fuzz/fuzz/${name}_fuzzer" -max_total_time="${2:-600}" -timeout=25 -close_fd_mask=3 \
    -dict="fuzz/$name.dict" -artifact_prefix="build/fuzz/findings/$name-" "${@:3}" "build/fuzz/grown/$name" "fuzz/corpus/$name"
