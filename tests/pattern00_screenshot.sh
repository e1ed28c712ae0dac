#!/usr/bin/env bash
# A picture of the opening spell card in full swing on Lunatic, for a person
# to look at: the sweeping barrier fans, the aimed shots and the late streams.
# Usage: tests/pattern00_screenshot.sh [BUILD_DIR] [TIMER]
# Writes BUILD_DIR/pattern00_lunatic.png (default build dir: ./build; default
# timer: 2100, when the late streams have been turning for five seconds).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
timer=${2:-2100}
cd "$build"

script=pattern00_screenshot.script
printf '# hold left Ctrl: the dialogue hurries, nothing is fired\n1 LCONTROL\n' > "$script"

# First find the frame on which the card's timer reaches the wanted value
# (the dump shows the timer after the frame's phase step).
frames=$((timer + 1500))
./tolvi-headless --battle 3:0:0 --invincible --script "$script" --frames "$frames" \
    --dump pattern00_screenshot.dump > /dev/null
frame=$(awk -v want="timer=$timer" '$0 ~ / scene=100 / && $0 ~ / phase=0 / && $0 ~ (" " want " ") {print $1; exit}' \
    pattern00_screenshot.dump)
if [ -z "$frame" ]; then
    echo "pattern00_screenshot: the card never reached timer $timer" >&2
    exit 1
fi

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
./tolvi-headless --render --battle 3:0:0 --invincible --script "$script" --frames $((frame + 2)) \
    --shot "$frame:pattern00_lunatic.png" > /dev/null
echo "$build/pattern00_lunatic.png (frame $frame, timer $timer)"
