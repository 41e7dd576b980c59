#!/usr/bin/env bash
# The layer check on a copy of the source tree: it passes as the tree is, and fails, naming the
# file, the line and the order, once an include against the game's order is planted in it.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cd "$source_dir"
for dir in engine config world enemies towers cards game render ui input prefabs sim app web; do
    [ -d "$dir" ] || continue
    find "$dir" \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 cp --parents -t "$tree"
done
checker="$source_dir/scripts/check-layers"

"$checker" --root "$tree" >/dev/null || { echo "FAIL: the copied tree does not pass"; exit 1; }

# The enemies reaching for the match's hub, and the rules reaching for the screen.
printf '#include "game/GameManager.h"\n' >>"$tree/enemies/EnemyBase.cpp"
printf '#include "ui/Hud.h"\n' >>"$tree/game/Commands.cpp"
if output="$("$checker" --root "$tree" 2>&1)"; then
    echo "FAIL: the planted includes passed"
    exit 1
fi
for expected in \
    "enemies/EnemyBase.cpp:$(wc -l <"$tree/enemies/EnemyBase.cpp"): enemies includes game/GameManager.h, but game comes after enemies" \
    "game/Commands.cpp:$(wc -l <"$tree/game/Commands.cpp"): game includes ui/Hud.h, but ui comes after game" \
    "2 fault(s)"; do
    if ! grep -qF "$expected" <<<"$output"; then
        echo "FAIL: expected '$expected' in:"
        echo "$output"
        exit 1
    fi
done
echo "ok: the planted includes were refused"
