#!/usr/bin/env bash
# Builds the dialogue line-reader fuzz target with clang's libFuzzer and runs
# it for a while over the dialogue fixtures.
#   tests/fuzz/shell_talk_fuzz.sh [seconds]     (from the source tree's top)
set -euo pipefail
top=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)
out=${FUZZ_OUT:-/tmp/shell_talk_fuzz}
mkdir -p "$out/corpus"
cp "$top"/tests/fixtures/talk/* "$out/corpus/" 2>/dev/null || true
# One array entry per file, so a checkout path with spaces stays whole.
mapfile -d '' -t platform_sources < <(find "$top/platform" -name '*.cpp' -not -path '*/sdl/*' \
    -not -path '*/headless/*' -not -name 'stub_platform.cpp' -print0)
read -r -a png_flags <<< "$(pkg-config --cflags --libs libpng)"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$top" \
    "$top/tests/fuzz/shell_talk_fuzz.cpp" "$top/shell/Talk.cpp" "$top/shell/Keyboard.cpp" "$top/shell/Pad.cpp" \
    "${platform_sources[@]}" "${png_flags[@]}" -o "$out/shell_talk_fuzz"
"$out/shell_talk_fuzz" -max_total_time="${1:-60}" -max_len=4096 -timeout=5 "$out/corpus"
