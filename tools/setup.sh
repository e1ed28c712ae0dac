# Shared by tools/play and tools/test: installs the Debian packages the build
# needs (only those missing), then configures and builds into build/.
# Sourced, not run: it sets ROOT and BUILD for the caller.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

TOLVI_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libfontconfig-dev
  libcairo2-dev libmp3lame-dev libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic xvfb xauth libgl1-mesa-dri libegl-mesa0
)

fail() {
  echo "error: $*" >&2
  exit 1
}

install_missing_packages() {
  command -v dpkg >/dev/null 2>&1 || fail "dpkg not found: this set-up expects Debian 12 (or a close relative) with apt-get"
  local missing=() p
  for p in "${TOLVI_PACKAGES[@]}"; do
    dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || fail "not root and no sudo: install these packages first: ${missing[*]}"
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update || fail "apt-get update failed"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" \
    || fail "apt-get install failed for: ${missing[*]}"
}

build_project() {
  local jobs="${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 4)}"
  cmake -S "$ROOT" -B "$BUILD" || fail "cmake could not configure the build in $BUILD"
  cmake --build "$BUILD" -j"$jobs" || fail "the build failed"
}

install_missing_packages
build_project
