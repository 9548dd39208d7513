# Installs the Debian packages the build and the tests need, when missing.
# Sourced by scripts/run and scripts/test.
FRAMBECK_PACKAGES="cmake ninja-build g++ pkg-config ccache python3 libgtest-dev
  libsdl2-dev libgl-dev libgl1-mesa-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  xvfb xauth x11-utils xdotool xclip imagemagick
  libfreetype-dev libharfbuzz-dev libharfbuzz-bin libfribidi-dev libunistring-dev libpng-dev zlib1g-dev libsquish-dev libtnt-dev libjama-dev fonts-dejavu-core
  fonts-droid-fallback fonts-symbola fonts-noto-core fonts-nanum locales"

install_missing_packages() {
  local missing=()
  for p in $FRAMBECK_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
  # The tests run the number texts under a locale whose decimal point is a
  # comma (German): "locales" holds its source, which Debian compiles only
  # when asked.
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "Making the locale de_DE.UTF-8"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# The compiler cache (the build uses ccache when it is installed): paths
# inside TOP are hashed as seen from the build folder, so that a fresh clone
# in another place reuses the objects of an earlier one, and the cache folder
# must be writable (a cache that cannot be written fails every compile), else
# one in the temporary folder serves.  Settings already made are kept.
use_compiler_cache() {
  local top="$1"
  command -v ccache >/dev/null 2>&1 || return 0
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  local dir
  dir=$(ccache -k cache_dir 2>/dev/null || true)
  if [ -z "$dir" ] || ! mkdir -p "$dir" 2>/dev/null || [ ! -w "$dir" ]; then
    export CCACHE_DIR="${TMPDIR:-/tmp}/frambeck-ccache-$(id -u)"
    mkdir -p "$CCACHE_DIR"
    echo "ccache: the cache folder ${dir:-(none)} is not writable; using $CCACHE_DIR"
  fi
}

# build_frambeck TOP [BUILD_DIR [CMAKE_OPTIONS...]]: the build folder is
# TOP/build unless given.  FRAMBECK_BUILD_TARGETS, when set, names the targets
# to build (separated by blanks) instead of all of them.
build_frambeck() {
  local top="$1"
  local dir="${2:-$top/build}"
  shift; [ $# -gt 0 ] && shift
  use_compiler_cache "$top"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  local targets=()
  for t in ${FRAMBECK_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$jobs" ${targets[@]+"${targets[@]}"}
}
