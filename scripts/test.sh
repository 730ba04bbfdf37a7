#!/usr/bin/env bash
# One command from a fresh clone to every test: installs what is missing, checks the format of
# every source file, builds with warnings as errors and runs the whole suite with CTest, then
# plays the shipped levels under the sanitizers and fuzzes every fuzz target for a short while.
# FW_TEST_PRESETS names the presets to build and test (default: debug; CI adds release, so
# optimised code is tested too); FW_WERROR=OFF builds without warnings as errors;
# FUZZ_SECONDS sets the fuzz run of each target (default 60). Arguments go to every ctest run.
# With the release preset among them, the Debian package is built and checked too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
export FW_WERROR="${FW_WERROR:-ON}"
for preset in ${FW_TEST_PRESETS:-debug}; do
  scripts/build.sh "$preset"
  ctest --preset "$preset" "$@"
done
case " ${FW_TEST_PRESETS:-debug} " in *" release "*) scripts/check-package.sh ;; esac
scripts/check-sanitized.sh
scripts/fuzz.sh
