#!/usr/bin/env bash
# Builds the x64 target and runs the extraction benchmark under wine64. It
# prints ExtractArchive's time against the floor measured in the same run
# (minizip + WriteFile in a plain loop), their ratio and the peak working set.
# Usage: scripts/bench-extract.sh [rounds]   (default 9; medians are shown)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
exec "$root_dir/scripts/run-bench.sh" tests/extract/bench/extract_bench.exe "${1:-9}"
