#!/usr/bin/env bash
# Installs missing packages, builds, and runs every test. Tests that need a display start their own Xvfb.
# Usage: scripts/test.sh [release|debug|sanitize] [CTEST-OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}

scripts/install-packages.sh build test
cmake --preset "$preset" -DTARVEL_BUILD_TESTS=ON ${CI:+-DCMAKE_COMPILE_WARNING_AS_ERROR=ON}
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "${@:2}"
