#!/usr/bin/env bash
# One command from a fresh clone to the running game: installs what is missing, builds, starts.
# Arguments are passed to the game (see `fieldwork --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A player's build never fails on a newer compiler's warning.
FW_WERROR=OFF scripts/build.sh release
exec build/release/fieldwork "$@"
