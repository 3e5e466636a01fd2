#!/usr/bin/env bash
# Installs missing packages, builds, and starts the sample game.
# Usage: scripts/run.sh [--editor]
set -euo pipefail
cd "$(dirname "$0")/.."

case "$*" in
"") host=tarvel_game ;;
--editor) host=tarvel_editor ;;
*)
    echo "Usage: scripts/run.sh [--editor]" >&2
    exit 2
    ;;
esac

scripts/install-packages.sh build
cmake --preset release
cmake --build --preset release --target "$host"
exec "build/release/bin/$host"
