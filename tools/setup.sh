# Shared by ./play and ./test: installs what is missing from Debian's packages and builds.
# Sourced, not run.

PACKAGES=(g++ cmake ninja-build pkg-config git
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          python3 xvfb xauth xdotool
          vorbis-tools fonttools  # oggenc and pyftsubset: tools/gen_sounds.py and gen_fonts.py
          clang-14 libclang-rt-14-dev)  # the fuzz preset: clang and libFuzzer's runtime

# The WebAssembly build and its tests: the compiler, Debian's sources of the libraries it
# builds for wasm (tools/web_deps.sh unpacks them with dpkg-source), Node and npm for the tests,
# and the browser they drive. A node from elsewhere that brings its own npm is kept.
WEB_PACKAGES=(emscripten dpkg-dev libfreetype-dev chromium)

# ensure_packages [web]: the desktop build's packages, and with "web" the web build's too.
ensure_packages() {
    local wanted=("${PACKAGES[@]}")
    if [ "${1:-}" = web ]; then
        wanted+=("${WEB_PACKAGES[@]}")
        command -v npm >/dev/null 2>&1 || wanted+=(npm)
    fi
    local missing=()
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET: configure once, then build (ninja rebuilds only what changed).
build() {
    local preset=$1
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    # JOBS caps the parallel compile jobs when the machine is shared; unset, ninja picks.
    cmake --build --preset "$preset" ${JOBS:+-j "$JOBS"}
}
