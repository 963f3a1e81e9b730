# Shared set-up for scripts/run and scripts/test: install what is missing from
# Debian's packages, then configure and build. Sourced, not run.
set -euo pipefail
# A failure inside $(...) fails it too: the cached Qt build runs in one.
shopt -s inherit_errexit

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build" # the dev preset's tree

# What building and running the window needs.
RUN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-wayland fonts-dejavu-core
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n gettext appstream
)

# Everything the tests, the checks, the benchmarks and the package need besides.
TEST_PACKAGES=(
    file binutils libgtest-dev libgmock-dev libbenchmark-dev googletest
    clang clang-tidy clang-format libc++-dev libc++abi-dev
    xvfb xauth xdotool xclip x11-utils imagemagick weston openbox locales
    dbus dbus-x11 at-spi2-core python3 python3-pyatspi python3-xlib orca speech-dispatcher
    valgrind desktop-file-utils dpkg-dev lintian librsvg2-bin man-db mmdebstrap
    libbenchmark-tools python3-scipy python3-numpy python3-matplotlib chromium
)

# What cross-building for Windows, packing its installer and testing it
# under Wine need besides; Qt for Windows is built from qtbase's source.
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils googletest
    nsis zip librsvg2-bin icoutils wine wine64 fonts-wine
    xvfb xauth xdotool xclip x11-utils openbox dbus at-spi2-core imagemagick python3 python3-pyatspi
)

# How Qt is configured for Windows. OpenGL stays on (loaded at run time): the
# 6.4 platform plugin does not build without it. Debian's source leaves out
# wintab.h, so no tablet events. The modules the program does not use are off.
WINDOWS_QT_OPTIONS=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=dynamic -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# The folder kept between runs, outside the work tree.
LOTTO_CACHE="${LOTTO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vemra-lotto}"

# windows_qt_key: names a Qt build for Windows by what makes it: the version
# of qtbase (the host's, whose tools it uses), of the mingw-w64 compiler, and
# a digest of the toolchain file and the configure options.
windows_qt_key() {
    local qt gcc digest
    qt="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" || return 1
    gcc="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null)" || return 1
    digest="$( (cat "$ROOT/cmake/mingw-w64-x86_64.cmake" && printf '%s\n' "${WINDOWS_QT_OPTIONS[@]}") |
        sha256sum | cut -c1-12)"
    echo "qtbase-$qt-mingw-$gcc-$digest"
}

# windows_qt_prefix [--built]: prints the prefix of Qt for Windows in the
# cache, named by windows_qt_key, building it first from Debian's qtbase
# source if the cache does not hold it yet (about 45 minutes on two cores).
# With --built, prints it only if it is there already, and fails otherwise.
windows_qt_prefix() {
    local dir
    dir="$LOTTO_CACHE/$(windows_qt_key)" || return 1
    if [ -f "$dir/complete" ]; then
        echo "$dir/prefix"
        return 0
    fi
    [ "${1:-}" != "--built" ] || return 1
    build_windows_qt "$dir" >&2
    echo "$dir/prefix"
}

# fetch_qtbase_source WORK: fetches qtbase's source at the host's version into
# WORK through a private apt state (the machine's own mirrors, source lines
# added) and prints the source folder's path.
fetch_qtbase_source() {
    local work="$1" apt="$1/apt" version
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        sort -u | sed 's|^|deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] |' \
        >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Acquire::Check-Valid-Until=false)
    version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
    echo "   fetching qtbase $version from Debian's sources" >&2
    quietly apt-get "${options[@]}" update >&2
    (cd "$work" && quietly apt-get "${options[@]}" source "qt6-base=$version") >&2
    find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1
}

# keep_qt_licenses SOURCE PREFIX: what the program gives with Qt, in
# PREFIX/licenses: LGPL 3 and the GPL 3 it builds on, and Debian's account of
# qtbase's and its bundled code's terms.
keep_qt_licenses() {
    mkdir -p "$2/licenses"
    cp "$1"/LICENSES/{LGPL-3.0-only,GPL-3.0-only}.txt "$2/licenses/"
    cp "$1/debian/copyright" "$2/licenses/qtbase-copyright.txt"
}

# build_windows_qt DIR: builds and installs Qt for Windows from Debian's
# qtbase source into DIR/prefix.
build_windows_qt() {
    local dir="$1" work source started=$SECONDS
    work="$(mktemp -d "${TMPDIR:-/var/tmp}/windows-qt.XXXXXX")"
    # Called in a command substitution: the trap ends with it, failed or not.
    trap "rm -rf '$work'" EXIT
    source="$(fetch_qtbase_source "$work")"
    echo "   configuring for x86_64-w64-mingw32"
    rm -rf "$dir"
    quietly cmake -S "$source" -B "$work/build" "${WINDOWS_QT_OPTIONS[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$dir/prefix"
    echo "   building (about 45 minutes on two cores)"
    quietly cmake --build "$work/build" --parallel "$(nproc)"
    quietly cmake --install "$work/build"
    keep_qt_licenses "$source" "$dir/prefix"
    touch "$dir/complete"
    rm -rf "$work"
    echo "   built in $((SECONDS - started)) s"
}

# What building the page for the browser, testing it and measuring it need:
# the draw is compiled to WebAssembly by emscripten; the tests and
# the benchmark take their pinned tools from npm.
WEB_PACKAGES=(
    cmake ninja-build googletest emscripten nodejs librsvg2-bin python3
    chromium chromium-driver python3-selenium brotli
)

# web_environment: what Debian's emscripten needs to run: the system's
# python3 (a version manager's shim slows each call by seconds), and, for a
# Node.js from outside Debian, Debian's JavaScript modules (acorn).
web_environment() {
    export PATH="/usr/bin:$PATH"
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

# ensure_npm: Debian's npm, unless the machine's Node.js brings its own.
ensure_npm() { command -v npm >/dev/null || ensure_packages npm; }

# npm_tools DIR: installs the npm packages that DIR's lock file pins, as pinned.
npm_tools() {
    ensure_npm
    (cd "$ROOT/$1" && quietly npm ci --no-audit --no-fund)
}

# ensure_packages PACKAGE...: installs those of them that are missing.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# ensure_locales LOCALE...: generates those of them (such as de_DE.UTF-8) that
# the system does not have yet, as Debian does: named in /etc/locale.gen, then
# made by locale-gen, which knows where this release keeps its sources.
ensure_locales() {
    local locale entry missing=0 sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for locale in "$@"; do
        # locale -a writes "de_DE.utf8" for "de_DE.UTF-8".
        locale -a 2>/dev/null | grep -qix "${locale%%.*}.utf8" && continue
        echo "Generating the locale $locale"
        entry="$locale ${locale#*.}"
        grep -qx "$entry" /etc/locale.gen 2>/dev/null ||
            echo "$entry" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        missing=1
    done
    ((missing == 0)) || "${sudo[@]}" locale-gen --keep-existing >/dev/null
    for locale in "$@"; do
        locale -a 2>/dev/null | grep -qix "${locale%%.*}.utf8" ||
            { echo "locale-gen did not make the locale $locale" >&2; return 1; }
    done
}

# require_tool TOOL WHAT: true when TOOL is installed. Otherwise WHAT is
# skipped with a message, except in CI (LOTTO_CI set), where that fails.
require_tool() {
    command -v "$1" >/dev/null && return 0
    if [ -n "${LOTTO_CI:-}" ]; then
        echo "$1 is not installed: CI never skips $2" >&2
        exit 1
    fi
    echo "== Skipped $2: $1 is not installed"
    return 1
}

# Runs a command quietly, showing its output only if it fails.
quietly() {
    local log
    log="$(mktemp)"
    if ! "$@" >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# configure_and_build PRESET [-B DIR] [cmake arguments...]: configures the
# tree of a configure preset (CMakePresets.json), in DIR instead of the
# preset's own folder if given, and builds it.
configure_and_build() {
    local preset="$1" dir=""
    shift
    [ "${1:-}" != "-B" ] || dir="$2"
    (cd "$ROOT" && quietly cmake --preset "$preset" "$@")
    if [ -n "$dir" ]; then
        quietly cmake --build "$dir" --parallel "$(nproc)"
    else
        (cd "$ROOT" && quietly cmake --build --preset "$preset" --parallel "$(nproc)")
    fi
}

# check_format: clang-format over all the C++ sources (style in .clang-format).
check_format() {
    (cd "$ROOT" && ls draw/*.h draw/*.cpp ui/*.h ui/*.cpp ui/web/*.h ui/web/*.cpp tests/*/*.h tests/*/*.cpp bench/*.cpp fairness/*.cpp) |
        sed "s|^|$ROOT/|" | xargs clang-format --dry-run --Werror ||
        { echo "clang-format would change the lines above: run clang-format -i on them"; return 1; }
}

# check_tidy BUILD_DIR: clang-tidy (checks in .clang-tidy) over the files
# named on standard input, with the compilation database of BUILD_DIR.
check_tidy() {
    local log status=0
    log="$(mktemp)"
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$1" --quiet >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        grep -v -e '^[0-9]* warnings\? generated' -e '^Suppressed ' -e '^Use -header-filter' "$log"
        echo "clang-tidy found the faults above"
    fi
    rm -f "$log"
    return "$status"
}
