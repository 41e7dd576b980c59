#!/usr/bin/env bash
# Fails unless every build of the simulator given ends each match with one state hash and one
# final dump: the same seed and script (or bot) in debug, asan, release and the browser build.
# A file ending in .js is the WebAssembly build, run by node.
#
#   tests/web/sim-same-hash-builds.sh SIM SIM...
#
# (default: build/{debug,asan,release}/skerry-sim and build/web/skerry-sim.js)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
node="${NODE:-node}"
sims=("$@")
if [ ${#sims[@]} -eq 0 ]; then
    sims=("$root/build/debug/skerry-sim" "$root/build/asan/skerry-sim"
        "$root/build/release/skerry-sim" "$root/build/web/skerry-sim.js")
fi
for sim in "${sims[@]}"; do
    if [ ! -f "$sim" ]; then
        echo "sim-same-hash-builds: $sim not found: build it first" >&2
        exit 1
    fi
done

# Each case: the simulator's arguments after the seed.
CASES=(
    "--script $root/sim/scripts/first-match.txt"
    "--script $root/sim/scripts/many-islands.txt"
    "--bot builder --bot-waves 40"
    "--bot sensible --bot-waves 30"
)
SEEDS=(1 7 42)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
cases=0
started=$SECONDS
for args in "${CASES[@]}"; do
    for seed in "${SEEDS[@]}"; do
        i=0
        for sim in "${sims[@]}"; do
            runner=()
            case "$sim" in
                *.js) runner=("$node" --no-experimental-fetch) ;;
            esac
            # shellcheck disable=SC2086 # the case's arguments are words
            ( status=0
              "${runner[@]}" "$sim" --seed "$seed" $args --hash --dump "$work/$i.json" \
                  >"$work/$i.out" 2>"$work/$i.err" || status=$?
              echo "$status" >"$work/$i.status" ) &
            i=$((i + 1))
        done
        wait
        cases=$((cases + 1))
        name="seed $seed ${args/$root\//}"
        first_hash="$(tail -n 1 "$work/0.out")"
        bad=""
        for ((j = 1; j < i; j++)); do
            if ! cmp -s "$work/0.out" "$work/$j.out" || ! cmp -s "$work/0.json" "$work/$j.json" ||
                ! cmp -s "$work/0.status" "$work/$j.status"; then
                bad="$bad ${sims[$j]}"
            fi
        done
        if [ -z "$first_hash" ]; then
            bad="$bad (no hash)"
        fi
        if [ -n "$bad" ]; then
            echo "FAIL $name: ${sims[0]} ended with '$first_hash'; these differ:$bad"
            for ((j = 0; j < i; j++)); do
                echo "  ${sims[$j]}: $(tail -n 1 "$work/$j.out") (exit $(cat "$work/$j.status"))"
            done
            failures=$((failures + 1))
        else
            echo "ok   $name: $first_hash"
        fi
    done
done
if [ "$failures" -gt 0 ]; then
    echo "sim-same-hash-builds: $failures of $cases case(s) differ between the builds" >&2
    exit 1
fi
echo "sim-same-hash-builds: $cases cases end with one hash in ${#sims[@]} builds ($((SECONDS - started)) s)"
