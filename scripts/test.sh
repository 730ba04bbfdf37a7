#!/usr/bin/env bash
# One command from a fresh clone to every test: installs what is missing, checks the format of
# every source file, builds the debug preset and runs the whole suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
scripts/build.sh debug
ctest --preset debug "$@"
