# Sourced by the web scripts: Debian's emscripten, the SDL2 family built
# from Debian's source packages with it, and the browser test's tools.

# fonttools and vorbis-tools make the page's font and sounds smaller (scripts/web/page_assets.py).
CHESS_WEB_PACKAGES=(emscripten dpkg-dev patch cmake make python3 fonttools vorbis-tools)
CHESS_BROWSER_PACKAGES=(chromium nodejs npm)

# The browser packages whose commands are missing (Node.js and npm may come
# from elsewhere than Debian), one a line.
chess_missing_browser_tools() {
  local t
  for t in "${CHESS_BROWSER_PACKAGES[@]}"; do
    command -v "${t%js}" >/dev/null || echo "$t"
  done
}

# Debian's emscripten reads its JavaScript helpers from the system's Node.js modules.
export NODE_PATH=/usr/share/nodejs

# The SDL family is built once per set of sources, flags and patches, outside
# the checkout.
chess_web_cache() {
  echo "${CHESS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chess-puzzles/web}"
}
# The family's folder in the cache. Its version goes up with each change to
# what is built, so that a checkout from before the change keeps a build of
# its own instead of both rebuilding the one folder in turn.
chess_web_libraries_prefix() {
  echo "$(chess_web_cache)/sdl2-family-3"
}

# Every object of the page shares one memory between the page and its worker
# threads, so the libraries are compiled for threads too.
CHESS_WEB_CFLAGS="-O2 -pthread"

# The source packages and the build options of each library, in build order.
CHESS_WEB_SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
# Our own changes to a package's source: scripts/web/patches/PACKAGE/*.patch,
# each saying what it changes and why.
CHESS_WEB_PATCHES=$(cd "$(dirname "${BASH_SOURCE[0]}")/patches" && pwd)
chess_web_patches() {
  if [ -d "$CHESS_WEB_PATCHES/$1" ]; then find "$CHESS_WEB_PATCHES/$1" -maxdepth 1 -name '*.patch' | sort; fi
}
chess_web_options() {
  case "$1" in
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON ;;
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
                   -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf) echo -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
    libsdl2-image) echo -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
                        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
                        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF ;;
    libsdl2-mixer) echo -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
                        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
                        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON ;;
  esac
}

# apt-get source needs deb-src lines; as root they are added next to the
# system's own deb lines.
chess_ensure_deb_src() {
  if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: apt-get source needs a deb-src line in /etc/apt/sources.list.d/ (add one as root)" >&2
    return 1
  fi
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: *deb$/Types: deb-src/' "$f" >"/etc/apt/sources.list.d/chess-deb-src-$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/chess-deb-src.list
  fi
  apt-get update -qq
}

# Version of a source package as apt would fetch it.
chess_source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ && v == "" {v = $2} END {print v}'
}

# chess_build_web_libraries PREFIX: builds the SDL family into PREFIX unless
# PREFIX already holds these sources built with these options.
chess_build_web_libraries() {
  local prefix=$1 work stamp wanted p
  wanted="emcc $(emcc --version | sed -n 1p) flags $CHESS_WEB_CFLAGS"
  for p in "${CHESS_WEB_SOURCES[@]}"; do
    wanted+=$'\n'"$p $(chess_source_version "$p") $(chess_web_options "$p")"
    while read -r patch; do
      wanted+=" patch $(basename "$patch") $(sha256sum <"$patch" | cut -c1-16)"
    done < <(chess_web_patches "$p")
  done
  stamp="$prefix/built-from.txt"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then return 0; fi

  echo "building the SDL2 family for the browser into $prefix (once)"
  rm -rf "$prefix"
  work=$(mktemp -d)
  (
    set -euo pipefail
    cd "$work"
    apt-get source -qq "${CHESS_WEB_SOURCES[@]}" >/dev/null 2>&1 ||
      { echo "error: apt-get source ${CHESS_WEB_SOURCES[*]} failed" >&2; exit 1; }
    for p in "${CHESS_WEB_SOURCES[@]}"; do
      local src
      src=$(find . -maxdepth 1 -type d -name "$p-[0-9]*" | sed -n 1p)
      echo "  $p ($src)"
      while read -r patch; do
        patch -d "$src" -p1 --quiet <"$patch" || { echo "error: $(basename "$patch") does not apply" >&2; exit 1; }
      done < <(chess_web_patches "$p")
      # shellcheck disable=SC2046
      emcmake cmake -S "$src" -B "build-$p" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_C_FLAGS="$CHESS_WEB_CFLAGS" $(chess_web_options "$p") >"build-$p.log" 2>&1 ||
        { tail -30 "build-$p.log" >&2; exit 1; }
      cmake --build "build-$p" -j "$(chess_jobs)" >>"build-$p.log" 2>&1 &&
        cmake --install "build-$p" >>"build-$p.log" 2>&1 ||
        { tail -30 "build-$p.log" >&2; exit 1; }
    done
  ) || { rm -rf "$work" "$prefix"; return 1; }
  rm -rf "$work"
  echo "$wanted" >"$stamp"
}
