# Installs the Debian packages the build and the tests need, when missing.
# Sourced by scripts/run and scripts/test.
FRAMBECK_PACKAGES="cmake ninja-build g++ pkg-config ccache python3 libgtest-dev
  libsdl2-dev libgl-dev libgl1-mesa-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  xvfb xauth x11-utils xdotool imagemagick
  libfreetype-dev libpng-dev zlib1g-dev libsquish-dev libtnt-dev libjama-dev fonts-dejavu-core"

install_missing_packages() {
  local missing=()
  for p in $FRAMBECK_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# build_frambeck TOP [BUILD_DIR [CMAKE_OPTIONS...]]: the build folder is
# TOP/build unless given.
build_frambeck() {
  local top="$1"
  local dir="${2:-$top/build}"
  shift; [ $# -gt 0 ] && shift
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
