#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the engine, the user-interface library and the sample, using
# the compile commands of a configured build; any finding fails.
# Usage: scripts/tidy.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

scripts/install-packages.sh lint
[[ -f build/$preset/compile_commands.json ]] || cmake --preset "$preset"
# The generated sources (precompiled headers, header checks) are no code of ours.
run-clang-tidy -quiet -j "$(nproc)" -p "build/$preset" "$PWD/(src|libs/rocket/src|sample)/.*\.cpp$"
