#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser edition: one self-contained page, build/web/plimo.html, that plays the game
# in any browser with no install and no network (open it from disk or copy it anywhere); and
# build/web/site/, a folder for any static web host, from which the page installs as an app that
# plays offline. The web workflow builds it with Debian's emscripten, with a host build of the
# picture tool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" web
bash "$root/scripts/workflow.sh" web
echo "built $root/build/web/plimo.html and the site folder $root/build/web/site/"
