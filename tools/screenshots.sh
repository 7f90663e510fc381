#!/usr/bin/env bash
# Retakes the screenshots under docs/screens/ from the built game (./dev build first).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs/screens
build/platform/shopalong --headless --script tools/screenshots.txt --shots docs/screens
build/platform/shopalong --headless --script tools/screenshots_child_safety.txt --shots docs/screens
build/platform/shopalong --headless --ads-test --script tools/screenshots_ads_test.txt --shots docs/screens
# the privacy policy as the desktop opens it (the local file in the content) and as the web
# site serves it, drawn by headless chromium at a laptop's and a phone's size
page="file://$PWD/build/content/pages/privacy.html"
chromium --headless --no-sandbox --hide-scrollbars --window-size=1280,900 \
    --screenshot="$PWD/docs/screens/privacy-desktop.png" "$page" 2>/dev/null
[ -f build-web/screens/web-privacy.png ] && cp build-web/screens/web-privacy.png docs/screens/privacy-web.png
# the hand hint at each step, a wrong drop gliding back, the home button's punch
for script in tools/screenshots_hints.txt tools/screenshots_card.txt; do
    build/platform/shopalong --headless --seed 3 --script "$script" --shots docs/screens
done
# the level pictures come from the scenario scripts that walk through a whole visit
for script in tests/scripts/level_full_cash.txt tests/scripts/level_full_card.txt \
    tests/scripts/level_every_store_checkout.txt tests/scripts/visit_by_taps_only.txt \
    tests/scripts/picture_list_fills.txt tests/scripts/coins_one_by_one.txt \
    tests/scripts/cart_twelve_apart.txt tests/scripts/store_back_asks_first.txt; do
    seed=$(sed -n 's/^# args: --seed \([0-9]*\).*/\1/p' "$script")
    build/platform/shopalong --headless --seed "$seed" --script "$script" --shots docs/screens
done
# the menu, a level, the card reader, the gate and the corner in each language
for script in tests/scripts/lang_*.txt; do
    read -r -a args <<<"$(sed -n 's/^# args: //p' "$script")"
    build/platform/shopalong --headless "${args[@]}" --script "$script" --shots docs/screens
done
# the grown-up's play-time limit, progress page and the receipts, each on its own calendar day
for script in tests/scripts/parents_limit_mid_visit.txt tests/scripts/parents_rest_gate.txt \
    tests/scripts/parents_progress_receipt.txt; do
    # shellcheck disable=SC2046 # the header's arguments, split as the test runner splits them
    build/platform/shopalong --headless $(sed -n 's/^# args: //p' "$script") --script "$script" \
        --shots docs/screens
done
# every screen of a visit at 16:9, 19.5:9 and 4:3 on the desktop renderer, one picture a shape
# (shapes-desktop-SHAPE-after.png; the -before ones are the game before it was drawn, kept);
# tools/shape_montage.sh lays out the browser's the same way from platform/web/test/shape_shots.mjs
for shape in 16x9:1280x720 19.5x9:1560x720 4x3:1280x960; do
    name=${shape%%:*}
    rm -rf "build-shots/desktop-after-$name"
    build/platform/shopalong --headless --seed 3 --screen "${shape#*:}" \
        --script tools/screenshots_shapes.txt --shots "build-shots/desktop-after-$name"
    tools/shape_montage.sh "build-shots/desktop-after-$name" "docs/screens/shapes-desktop-$name-after.png"
done
for shot in 04-selection 05-floor 06-floor-walking 07-checkout 09-card-pad 12-home 14-cash-pad; do
    cp "build-shots/desktop-after-16x9/$shot.png" "docs/screens/drawn-${shot#*-}.png"
done
# a store's goods beside their colour-blind simulations (the colour check's own drawing)
build/tools/colour_check build/content --sheet 0 docs/screens/colour-blind-handbags.png
ls docs/screens
