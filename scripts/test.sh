#!/usr/bin/env bash
# One command from a fresh clone to every test: installs what is missing, builds the debug
# preset, runs the whole suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh debug
ctest --preset debug "$@"
