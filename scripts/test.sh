#!/usr/bin/env bash
# Sets up a fresh machine, builds everything (release) and runs every test. The windowed tests
# run inside a virtual X display (Mesa's software OpenGL).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset="${1:-release}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset"
