#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the engine, the user-interface library, the sample and the
# benchmark (when the build has it), using the compile commands of a configured build; any finding fails. The tests
# are left to the compiler's warnings: their precompiled header is GCC's, which clang-tidy can't read.
# Usage: scripts/tidy.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

scripts/install-packages.sh lint
[[ -f build/$preset/compile_commands.json ]] || cmake --preset "$preset"
run-clang-tidy -quiet -j "$(nproc)" -p "build/$preset" "$PWD/(src|libs/rocket/src|sample|bench)/.*\.cpp$"
