#!/usr/bin/env bash
# Builds the game (release) and starts it; arguments go to the game, e.g. --headless --frames 10.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release --target vesk
exec ./build/release/src/app/vesk "$@"
