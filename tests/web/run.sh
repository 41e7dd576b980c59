#!/usr/bin/env bash
# Plays the browser build (build/web/site, made by scripts/web) in headless Chromium with a
# phone's touch screen; screenshots and the measured figures go to build/web/screens.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if [ ! -d node_modules/playwright-core ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
exec node play-in-browser.mjs --site ../../build/web/site --out ../../build/web/screens "$@"
