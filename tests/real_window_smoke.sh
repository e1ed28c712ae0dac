#!/usr/bin/env bash
# Starts the real game in a window on a virtual X display and checks what a
# player would see: the window with its title shows the title picture and Z
# brings up the menu; a second copy started meanwhile ends at once with exit
# code 0 and its one line; closing the window ends the game through its
# normal teardown with exit code 0. The pictures are kept as
# build/real-window-title.png and build/real-window-menu.png.
set -u
build="$1"
probe="$build/window-probe"
cd "$build" || exit 1
export SDL_AUDIODRIVER=dummy
# A private runtime folder: the single-copy lock lives there, so a game the
# developer has open (or another run of this test) is not taken for ours.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"

./tolvi &
game=$!
title="汐灯トルヴィ二次創作ゲーム"
"$probe" look "$title" 30 "$build/real-window-title.png" "$build/real-window-menu.png"
probed=$?

# While the first copy runs, a second one must end at once, saying why, and
# with exit code 0: being refused is how it is meant to end.
said=$(timeout 20 ./tolvi 2>&1 >/dev/null)
second=$?
expected="tolvi: another copy of the game is already running"
if [ "$said" != "$expected" ]; then
  echo "the second copy said \"$said\" instead of \"$expected\"" >&2
  second=99
fi

"$probe" close "$title" 10

# The window was asked to close; the game must end by itself.
for _ in $(seq 1 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  echo "the game did not end after its window was closed" >&2
  kill -9 "$game"
  exit 1
fi
wait "$game"
first=$?

echo "probe=$probed second-copy=$second first-copy=$first"
[ "$probed" -eq 0 ] && [ "$second" -eq 0 ] && [ "$first" -eq 0 ]
