#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links (SDL2, SDL2_image with its SVG loader,
# SDL2_ttf over FreeType, SDL2_mixer with WAV and Ogg Vorbis) from Debian's source packages
# with Debian's emscripten, once, into a cache folder outside the repository; later runs find
# the finished prefix and return at once, without the network.
#
#   tools/web_deps.sh            prints the prefix (building it first if need be)
#
# The cache is keyed by the emscripten version, the Debian versions of the five sources and the
# recipe's number below, so a change to any of them builds afresh beside the old one.
# Emscripten's ports would download from the internet; these come from the Debian archive
# through a private apt configuration (its own sources list with a deb-src entry, its own state
# and cache), so the machine's apt sources are never touched. Several worktrees may ask at once:
# one builds under a lock, the others wait for it and reuse its result.
set -euo pipefail

root=${ESCAPE_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/escape-room/web-deps}
jobs=${JOBS:-4}

# Source package and the -dev package whose installed version names it.
SOURCES=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev)

say() { echo "web-deps: $*" >&2; }
die() {
    say "$*"
    [ -z "${work:-}" ] || say "the logs are in $work"
    exit 1
}

srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# Every object in a threaded wasm program must itself be built for shared memory.
cmake_build() {
    local flags="-O2 -pthread"
    local name=$1 dir=$2
    shift 2
    say "$name"
    emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
        -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name-configure.log" 2>&1 ||
        { tail -n 40 "$work/$name-configure.log" >&2; die "configuring $name failed"; }
    cmake --build "$work/build-$name" -j "$jobs" >"$work/$name-build.log" 2>&1 ||
        { tail -n 40 "$work/$name-build.log" >&2; die "building $name failed"; }
    cmake --install "$work/build-$name" >"$work/$name-install.log" 2>&1 ||
        { tail -n 40 "$work/$name-install.log" >&2; die "installing $name failed"; }
}

# All in one function, read whole before it runs: a build takes minutes, and bash would
# otherwise read a script edited meanwhile from the middle.
main() {
    command -v emcc >/dev/null || die "emcc is missing (Debian package emscripten)"
    # emcc's JavaScript passes need Debian's node modules (acorn), which a node from elsewhere
    # does not look for by itself.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    em_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
    [ -n "$em_version" ] || die "cannot tell emcc's version"

    versions=()
    for pair in "${SOURCES[@]}"; do
        src=${pair%%:*} dev=${pair#*:}
        v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
        [ -n "$v" ] || die "$dev is not installed; tools/setup.sh installs it"
        versions+=("$src=$v")
    done
    recipe=1  # raise it whenever the build steps below change what they make
    key=$(printf '%s\n' "emscripten=$em_version" "${versions[@]}" "recipe=$recipe" | sha256sum | cut -c1-16)
    prefix=$root/$key

    if [ -f "$prefix/.done" ]; then
        echo "$prefix"
        exit 0
    fi

    mkdir -p "$root"
    exec 9>"$root/.lock"
    say "waiting for the cache lock ($root/.lock)"
    flock 9
    if [ -f "$prefix/.done" ]; then  # another run built it while this one waited
        echo "$prefix"
        exit 0
    fi

    rm -rf "$root"/.work.*  # what a failed run left for reading
    work=$(mktemp -d "$root/.work.XXXXXX")
    stage=$work/prefix
    mkdir -p "$stage"
    say "building into $prefix (once; takes a few minutes)"

    # The private apt: the release's own archive as deb-src, trusted with the archive's key.
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    apt_dir=$work/apt
    mkdir -p "$apt_dir"/{sources.list.d,state/lists/partial,cache/archives/partial}
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    signed=""
    [ -f "$keyring" ] && signed="[signed-by=$keyring] "
    {
        echo "deb-src ${signed}http://deb.debian.org/debian $codename main"
        echo "deb-src ${signed}http://deb.debian.org/debian $codename-updates main"
        echo "deb-src ${signed}http://deb.debian.org/debian-security $codename-security main"
    } >"$apt_dir/sources.list"
    printf '%s\n' "Dir::Etc::SourceList \"$apt_dir/sources.list\";" \
        "Dir::Etc::SourceParts \"$apt_dir/sources.list.d\";" "Dir::State \"$apt_dir/state\";" \
        "Dir::State::status \"/var/lib/dpkg/status\";" "Dir::Cache \"$apt_dir/cache\";" \
        'Acquire::Languages "none";' 'APT::Sandbox::User "root";' >"$apt_dir/apt.conf"
    export APT_CONFIG=$apt_dir/apt.conf
    apt-get update -qq >"$work/apt-update.log" 2>&1 || { cat "$work/apt-update.log" >&2; die "apt-get update (private sources) failed"; }

    mkdir -p "$work/src"
    for entry in "${versions[@]}"; do
        src=${entry%%=*} v=${entry#*=}
        # The installed version first; the archive may have moved on since, then its current one.
        if ! (cd "$work/src" && apt-get source -qq "$src=$v" >"$work/source-$src.log" 2>&1); then
            say "$src $v is gone from the archive; taking its current version"
            (cd "$work/src" && apt-get source -qq "$src" >"$work/source-$src.log" 2>&1) ||
                { cat "$work/source-$src.log" >&2; die "apt-get source $src failed"; }
        fi
    done
    unset APT_CONFIG

    cmake_build SDL2 "$(srcdir libsdl2)" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_THREADS=ON -DSDL_PTHREADS=ON -DSDL_ATOMIC=ON
    cmake_build freetype "$(srcdir freetype)" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_build SDL2_image "$(srcdir libsdl2-image)" \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    cmake_build SDL2_ttf "$(srcdir libsdl2-ttf)" \
        -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    cmake_build SDL2_mixer "$(srcdir libsdl2-mixer)" \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

    printf '%s\n' "emscripten=$em_version" "${versions[@]}" "recipe=$recipe" >"$stage/versions.txt"
    touch "$stage/.done"
    rm -rf "$prefix"
    mv "$stage" "$prefix"
    rm -rf "$work"
    say "done: $prefix"
    echo "$prefix"
}

main "$@"
