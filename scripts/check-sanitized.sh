#!/usr/bin/env bash
# Plays the shipped game under the address and undefined-behaviour sanitizers, each run on a
# fresh data folder:
#   - the bot on every level it has a route for;
#   - the whole game through its screens (--autoplay campaign), every ad filled;
#   - level 1 by the bot with "Coins", "UserCash" and "totalLocks" stored at 0, -1 and the
#     largest 32-bit value: the level completes and no balance wraps;
#   - "CurrentLevel" stored at 0, -1 and the largest 32-bit value: the bot plays the level the
#     game shows (levels without a route run headless for a while instead).
# Any sanitizer report, crash or unclean outcome fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are the debug and release builds' business: under the sanitizers g++ warns of
# values "maybe uninitialized" that are not.
FW_WERROR=OFF scripts/build.sh asan --target fieldwork
game=build/asan/fieldwork
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "sanitized: FAIL: $*"; failures=$((failures + 1)); }

# run NAME ARGS...: the game on the current data folder; its output in $work/NAME.log.
run() {
    local name=$1; shift
    if ! "$game" --headless --data-dir "$data" "$@" >"$work/$name.log" 2>&1; then return 1; fi
    ! grep -q -E 'runtime error|ERROR: (Address|Leak)Sanitizer' "$work/$name.log"
}

fresh() { data="$work/data-$1"; mkdir -p "$data"; }
store() { "$game" prefs set "$1" "$2" --data-dir "$data" >/dev/null; }
stored() { "$game" prefs dump --data-dir "$data" | awk -v k="\"$1\"" '$1 == k { print $3 }'; }

# autoplay NAME: the bot plays the stored level; prints "complete", "no route" or fails.
autoplay() {
    if run "$1" --autoplay; then echo complete; return; fi
    if grep -q 'autoplay: error: no route' "$work/$1.log"; then echo "no route"; return; fi
    tail -5 "$work/$1.log"
    return 1
}

for level in 1 2 3 4 5 6 7 8 9; do
    fresh "level$level"
    store CurrentLevel "$level"
    outcome=$(autoplay "level$level") || { fail "level $level:"; echo "$outcome"; continue; }
    echo "sanitized: level $level: $outcome"
done

# The menus, the scene loads and the ads between the levels, from a fresh data folder.
fresh campaign
if run campaign --autoplay campaign --ads always; then
    echo "sanitized: $(tail -n 1 "$work/campaign.log")"
else
    fail "the campaign:"
    tail -5 "$work/campaign.log"
fi

for key in Coins UserCash totalLocks; do
    for value in 0 -1 2147483647; do
        name="$key=$value"
        fresh "$name"
        store CurrentLevel 1
        store "$key" "$value"
        outcome=$(autoplay "$name") || { fail "$name:"; echo "$outcome"; continue; }
        [ "$outcome" = complete ] || { fail "$name: $outcome"; continue; }
        after=$(stored "$key")
        [ "$key" = totalLocks ] || [ "${after:-0}" -ge "$value" ] ||
            { fail "$name: the balance fell to $after"; continue; }
        echo "sanitized: level 1 with $name: complete, $key now $after"
    done
done

for value in 0 -1 2147483647; do
    name="CurrentLevel=$value"
    fresh "$name"
    store CurrentLevel "$value"
    outcome=$(autoplay "$name") || { fail "$name:"; echo "$outcome"; continue; }
    if [ "$outcome" = "no route" ]; then
        run "$name-play" --scene Gameplay --seconds 30 || { fail "$name: headless play"; continue; }
    fi
    echo "sanitized: $name: $outcome"
done

[ "$failures" -eq 0 ] || { echo "sanitized: $failures failed"; exit 1; }
echo "sanitized: every run clean"
