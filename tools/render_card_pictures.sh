#!/usr/bin/env bash
# Renders the tower cards' pictures (assets/images/Cards/Tower_1.png to Tower_8.png) from the
# tower templates, offscreen, with the release build of the game. Run it again after changing a
# tower's model.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target skerry
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/skerry \
    --card-pictures assets/images/Cards
