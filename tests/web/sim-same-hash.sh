#!/usr/bin/env bash
# Fails unless the simulator built to WebAssembly, run by node, ends every match exactly as the
# native simulator does: the same hash, the same final dump, the same messages and exit status,
# for each seed and script below; and that a journal the native one records replays on it.
#
#   tests/web/sim-same-hash.sh [NATIVE_SIM [WEB_SIM_JS]]
#
# (defaults: build/debug/skerry-sim and build/web/skerry-sim.js)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
native="${1:-$root/build/debug/skerry-sim}"
web="${2:-$root/build/web/skerry-sim.js}"
node="${NODE:-node}"

SEEDS=(1 3 7 42)
SCRIPTS=(sim/scripts/first-match.txt sim/scripts/many-islands.txt)

for file in "$native" "$web"; do
    if [ ! -f "$file" ]; then
        echo "sim-same-hash: $file not found: build it first" >&2
        exit 1
    fi
done
if ! command -v "$node" >/dev/null 2>&1; then
    echo "sim-same-hash: node not found (install nodejs)" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run <name> <command...>: the hash on stdout, the dump, stderr and the exit status, in $work/<name>.*
run() {
    local name="$1"
    shift
    local status=0
    "$@" --hash --dump "$work/$name.json" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    echo "$status" >"$work/$name.status"
}

failures=0
for script in "${SCRIPTS[@]}"; do
    for seed in "${SEEDS[@]}"; do
        args=(--seed "$seed" --script "$root/$script")
        # The two builds run side by side; the longer script takes seconds in a debug build.
        run native "$native" "${args[@]}" &
        run web "$node" --no-experimental-fetch "$web" "${args[@]}" &
        wait
        native_hash="$(cat "$work/native.out")"
        web_hash="$(cat "$work/web.out")"
        case_name="$script seed $seed"
        if [ "$native_hash" != "$web_hash" ] || [ -z "$native_hash" ]; then
            echo "FAIL $case_name: native hash '$native_hash', web hash '$web_hash'"
            failures=$((failures + 1))
        elif ! cmp -s "$work/native.json" "$work/web.json"; then
            echo "FAIL $case_name: same hash $native_hash, but the dumps differ:"
            diff "$work/native.json" "$work/web.json" | head -n 20 || true
            failures=$((failures + 1))
        elif ! cmp -s "$work/native.err" "$work/web.err" ||
            ! cmp -s "$work/native.status" "$work/web.status"; then
            echo "FAIL $case_name: same hash $native_hash, but the messages or exit status differ:"
            echo "  native (exit $(cat "$work/native.status")):"
            sed 's/^/    /' "$work/native.err"
            echo "  web (exit $(cat "$work/web.status")):"
            sed 's/^/    /' "$work/web.err"
            failures=$((failures + 1))
        else
            echo "ok   $case_name: $native_hash"
        fi
    done
done

# A journal the native simulator records replays in the web one through every mark, to the
# same final hash.
"$native" --seed 7 --script "$root/sim/scripts/many-islands.txt" --record "$work/match.journal" \
    --hash >"$work/recorded.out" 2>/dev/null
status=0
"$node" --no-experimental-fetch "$web" --replay "$work/match.journal" --hash \
    >"$work/replayed.out" 2>"$work/replayed.err" || status=$?
if [ "$status" -ne 0 ] || ! cmp -s "$work/recorded.out" "$work/replayed.out"; then
    echo "FAIL the native journal replayed on the web simulator (exit $status):"
    sed 's/^/    /' "$work/replayed.err"
    echo "  recorded $(cat "$work/recorded.out"), replayed $(cat "$work/replayed.out")"
    failures=$((failures + 1))
else
    echo "ok   a native journal replays on the web: $(cat "$work/replayed.out")"
fi

if [ "$failures" -gt 0 ]; then
    echo "sim-same-hash: $failures case(s) differ between $native and $web" >&2
    exit 1
fi
echo "sim-same-hash: the web simulator ends every match as the native one does"
