# Sourced by the build scripts: makes sure the Debian packages the project
# builds with are present, installing them when running as root.

CHESS_PACKAGES=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
)
# Only the content authoring tools (scripts/make-content) need these; the
# game, the tests and CI never do.
CHESS_AUTHORING_PACKAGES=(stockfish)
# The fuzz targets (scripts/fuzz) are built with clang and its libFuzzer.
CHESS_FUZZ_PACKAGES=(clang libclang-rt-dev)

chess_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# chess_ensure_packages [extra packages...]
chess_ensure_packages() {
  local wanted=("${CHESS_PACKAGES[@]}" "$@")
  local missing
  missing=$(chess_missing_packages "${wanted[@]}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: these Debian packages are needed: $missing" >&2
    echo "install them with: sudo apt-get install $missing" >&2
    return 1
  fi
  echo "installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
}

# CHESS_JOBS caps the parallel jobs on a machine shared by several builds.
chess_jobs() {
  echo "${CHESS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}
