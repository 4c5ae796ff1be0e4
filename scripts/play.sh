#!/usr/bin/env bash
# Sets up a fresh machine, builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/tombsweep "$@"
