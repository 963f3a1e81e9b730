# Packages and locales: what each role needs from Debian, and the
# functions that install what is missing. Sourced by common.sh.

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

# What building the page for the browser, testing it and measuring it need:
# the draw is compiled to WebAssembly by emscripten; the tests and
# the benchmark take their pinned tools from npm.
WEB_PACKAGES=(
    cmake ninja-build googletest emscripten nodejs librsvg2-bin python3
    chromium chromium-driver python3-selenium brotli
)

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

# ensure_npm: Debian's npm, unless the machine's Node.js brings its own.
ensure_npm() { command -v npm >/dev/null || ensure_packages npm; }

# npm_tools DIR: installs the npm packages that DIR's lock file pins, as pinned.
npm_tools() {
    ensure_npm
    (cd "$ROOT/$1" && quietly npm ci --no-audit --no-fund)
}
