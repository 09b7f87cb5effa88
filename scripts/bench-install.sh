#!/usr/bin/env bash
# Builds the x64 target and runs the install benchmark under wine64: the
# install run on the build's application archive, timed by phase, with the
# peak working set, and the cost of one update of the progress page's status
# line and bar, on a real window.
# Usage: scripts/bench-install.sh [update rounds] [install rounds]
#        (default 9 and 3; medians are shown)
# The runs make the installer's links and uninstall entry in the prefix and
# take them away again.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
exec "$root_dir/scripts/run-bench.sh" tests/wizard/bench/install_bench.exe "${1:-9}" "${2:-3}"
