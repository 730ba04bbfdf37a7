#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan; default release); further
# arguments go to the build (--target NAME). FW_WERROR=ON turns warnings into errors
# (scripts/test.sh does), FW_WERROR=OFF turns that off (scripts/play.sh does); unset, the build
# folder keeps what it was configured with (off in a new one).
# Runs as many compile jobs as there are cores, fewer when memory is short (about 1.5 GB a job).
# Compiles through ccache when it is installed; paths are hashed relative to the checkout, so
# several checkouts of the project on one machine share the cache (the debug information then
# names the folder of the checkout that filled it).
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
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset "$preset" "${werror[@]}" "${launcher[@]}" >/dev/null
cmake --build --preset "$preset" -j "$jobs" "$@"
