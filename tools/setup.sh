# Shared by tools/play and tools/test: installs the Debian packages the build
# needs (only those missing), then configures and builds into build/.
# Sourced, not run: it sets ROOT and BUILD for the caller. Sourced with
# TOLVI_SETUP_FUNCTIONS_ONLY=1 it only defines them and its functions (CI uses
# install_packages for its second compiler).

# The checkout is found from where this file really lies, also when the script
# that sources it was started through a symbolic link.
ROOT="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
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

# Installs those of the given Debian packages that are missing.
install_packages() {
  command -v dpkg >/dev/null 2>&1 || fail "dpkg not found: this set-up expects Debian 12 (or a close relative) with apt-get"
  local missing=() p
  for p in "$@"; do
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

install_missing_packages() {
  install_packages "${TOLVI_PACKAGES[@]}"
}

build_project() {
  local jobs="${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 4)}"
  cmake -S "$ROOT" -B "$BUILD" || fail "cmake could not configure the build in $BUILD"
  cmake --build "$BUILD" -j"$jobs" || fail "the build failed"
}

if [ -z "${TOLVI_SETUP_FUNCTIONS_ONLY:-}" ]; then
  install_missing_packages
  build_project
fi
