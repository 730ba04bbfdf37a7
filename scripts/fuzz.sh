#!/usr/bin/env bash
# A short fuzz run of every fuzz target (clang and libFuzzer, the fuzz preset): each starts from
# its seed corpus in fuzz/ and runs for FUZZ_SECONDS (default 60). New inputs and crash files go
# to a scratch folder, so the tree is left as it was; a crash or a sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
# target  seed corpus  longest input
targets=(
    "fw_fuzz_scene fuzz/corpus 65536"
    "fw_fuzz_script fuzz/corpus-script 4096"
    "fw_fuzz_store fuzz/corpus-store 65536"
    "fw_fuzz_recording fuzz/corpus-recording 65536"
)
names=()
for t in "${targets[@]}"; do names+=(--target "${t%% *}"); done
# Warnings are checked by the g++ builds; clang has its own set.
FW_WERROR=OFF scripts/build.sh fuzz "${names[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The inputs that failed outlive the scratch folder, so the fault can be replayed and mended.
keep_crashes() {
    local kept="build/fuzz/crashes/$1"
    mkdir -p "$kept"
    find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
        -exec cp {} "$kept/" \;
    echo "fuzz: the failing inputs are in $kept (replay: build/fuzz/fuzz/$1 FILE)"
}
for t in "${targets[@]}"; do
    read -r name corpus maxlen <<<"$t"
    mkdir -p "$work/$name"
    echo "fuzz: $name for $seconds s"
    "build/fuzz/fuzz/$name" "$work/$name" "$corpus" -max_total_time="$seconds" \
        -max_len="$maxlen" -artifact_prefix="$work/" -print_final_stats=1 >"$work/$name.log" 2>&1 ||
        { tail -40 "$work/$name.log"; keep_crashes "$name"; echo "fuzz: $name failed"; exit 1; }
    grep -E '^stat::number_of_executed_units' "$work/$name.log" | sed "s/^/fuzz: $name /"
done
