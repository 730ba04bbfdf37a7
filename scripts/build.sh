#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan; default release); further
# arguments go to the build (--target NAME). FW_WERROR=ON turns warnings into errors
# (scripts/test.sh does), FW_WERROR=OFF turns that off (scripts/play.sh does); unset, the build
# folder keeps what it was configured with (off in a new one).
# Runs as many compile jobs as there are cores, fewer when memory is short (about 1.5 GB a job).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift $(( $# > 0 ? 1 : 0 ))
jobs=$(nproc)
avail_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( avail_kb / 1500000 ))
[ "$by_memory" -ge 1 ] || by_memory=1
[ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
werror=()
[ -z "${FW_WERROR:-}" ] || werror=(-DFW_WERROR="$FW_WERROR")
cmake --preset "$preset" "${werror[@]}" >/dev/null
cmake --build --preset "$preset" -j "$jobs" "$@"
