#!/usr/bin/env bash
# The desktop game in a real window (Xvfb, real clicks through xdotool, a stand-in xdg-open on
# PATH that only records what it is handed): rate, more games and the privacy policy reach the
# system's opener only once the parental gate is answered, and then exactly once each.
#   links_xvfb.sh GAME CONTENT [OUTDIR]
# Exit 0: held; 1: a link left without the gate, or too many; 77: skipped (no Xvfb or xdotool).
set -u
game=$1 content=$2 out=${3:-$(mktemp -d)}
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed (apt-get install xvfb xdotool)"; exit 77; }
done
mkdir -p "$out/fakebin" "$out/data"
: >"$out/urls.log"
cat >"$out/fakebin/xdg-open" <<EOT
#!/bin/sh
echo "\$*" >> "$out/urls.log"
EOT
chmod +x "$out/fakebin/xdg-open"

# Xvfb picks a free display number itself and writes it once it takes connections, so a busy
# machine (the test command runs many tests at once) only makes the wait longer.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xpid=$! gpid=
trap '[ -n "$gpid" ] && kill $gpid 2>/dev/null; kill $xpid 2>/dev/null' EXIT
for _ in $(seq 300); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "Xvfb did not start within 30 s:"; cat "$out/xvfb.log"; exit 1; }
display=:$(tr -d '[:space:]' <"$out/display")

DISPLAY=$display XDG_DATA_HOME="$out/data" PATH="$out/fakebin:$PATH" SDL_AUDIODRIVER=dummy \
    "$game" --trace --content "$content" >"$out/game.log" 2>&1 &
gpid=$!
X() { DISPLAY=$display xdotool "$@"; }
for _ in $(seq 300); do X search --pid $gpid >/dev/null 2>&1 && break; sleep 0.1; done
sleep 2 # the first frames drawn, the simulated ads loaded

fail() {
    echo "FAILED: $*"
    echo "--- links handed to xdg-open:"; cat "$out/urls.log"
    echo "--- trace (gate and url lines):"; grep -E " (gate|url) " "$out/game.log"
    exit 1
}
# Content pixels are window pixels: the window fills the 1280 x 720 screen.
click() { X mousemove "$1" "$2" click 1; sleep 0.4; }
links() { wc -l <"$out/urls.log"; }
# A loaded machine may take a while to answer a click: wait for what should come (a link, a
# question) for up to five seconds instead of trusting a fixed pause.
settle() { # settle CONDITION...: true once the condition holds, within five seconds
    local _
    for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
    return 1
}
links_at_least() { [ "$(links)" -ge "$1" ]; }
expect_links() {
    settle links_at_least "$1"
    [ "$(links)" -eq "$1" ] || fail "$2: $(links) links reached the opener, expected $1"
}
asks() { grep -c " gate ask" "$out/game.log"; }
questions() { grep -c " gate question " "$out/game.log"; }
questions_above() { [ "$(questions)" -gt "$1" ]; }
ask_with() { # ask_with X Y: a click that must bring up a new question of the gate
    local before
    before=$(questions)
    click "$1" "$2"
    settle questions_above "$before" || fail "the click at $1,$2 did not bring up the gate's question"
}
# The keys' centres on the gate's panel, digit by digit.
key_x=(896 384 512 640 768 896 384 512 640 768)
key_y=(504 376 376 376 376 376 504 504 504 504)
words=(zero one two three four five six seven eight nine)
digits() { # the digits the gate showed last, from its question in words
    local q w i
    q=$(grep " gate question " "$out/game.log" | tail -1 | sed 's/.*tap //; s/,//g')
    for w in $q; do for i in "${!words[@]}"; do [ "${words[$i]}" = "$w" ] && echo "$i"; done; done
}
answer() { local d; for d in $(digits); do click "${key_x[$d]}" "${key_y[$d]}"; done; sleep 0.3; }
answer_wrong() { local first; first=$(digits | head -1); click "${key_x[$(( (first + 1) % 10 ))]}" "${key_y[$(( (first + 1) % 10 ))]}"; }

rate=(83 637) more=(1197 637) gear=(68 68) gate_close=(1205 75) privacy=(940 212)

ask_with "${rate[@]}"
sleep 1
expect_links 0 "rate clicked, gate not answered"
[ "$(asks)" -eq 1 ] || fail "rate did not ask the gate"
click "${gate_close[@]}"
ask_with "${more[@]}"
answer_wrong
ask_with "${rate[@]}"
expect_links 0 "a wrong answer and a new question"
answer
expect_links 1 "rate answered"
grep -qx "https://play.google.com/store/apps/details?id=com.shopalong.kids" "$out/urls.log" ||
    fail "rate opened something else"
ask_with "${more[@]}"
expect_links 1 "more clicked, gate not answered"
answer
expect_links 2 "more answered"
grep -qx "https://play.google.com/store/apps/developer?id=Shop+Along+Studio" "$out/urls.log" ||
    fail "more opened something else"
ask_with "${gear[@]}"
expect_links 2 "the parents' corner asked for"
answer
click "${privacy[@]}"
sleep 1
expect_links 3 "privacy clicked in the parents' corner"
page=$(tail -1 "$out/urls.log")
case $page in
    file://*/pages/privacy.html) [ -f "${page#file://}" ] || fail "the privacy page $page is not there" ;;
    *) fail "privacy opened $page, not the local page" ;;
esac
kill -0 $gpid 2>/dev/null || fail "the game is gone"
echo "held: three links, each only after the gate was answered:"
cat "$out/urls.log"
