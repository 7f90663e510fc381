#!/usr/bin/env bash
# Retakes the screenshots under docs/screens/ from the built game (./dev build first).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs/screens
build/platform/shopalong --headless --script tools/screenshots.txt --shots docs/screens
build/platform/shopalong --headless --script tools/screenshots_child_safety.txt --shots docs/screens
ls docs/screens
