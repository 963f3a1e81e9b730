# Packages and locales: what each role needs from Debian, and the
# functions that install what is missing. Sourced by common.sh and
# scripts/fresh-root.

# Each role's packages have one owner: what building needs is debian/control's
# Build-Depends, what running it adds is the package's Recommends, and what
# testing the installed program needs is debian/tests/control's Depends. The
# lists below are what only development needs on top of those.

# What the source checks need beyond the build: Clang's tools, shellcheck and
# flake8, and Google Benchmark, without which the Clang tree they read does
# not configure.
CHECK_PACKAGES=(clang clang-tidy clang-format shellcheck flake8 libbenchmark-dev)

# What the suite, the benchmarks and the package's checks need beyond the
# build, the source checks and the installed program's tests.
DEVELOPMENT_PACKAGES=(
    file binutils libgmock-dev googletest libc++-dev libc++abi-dev
    weston openbox locales orca speech-dispatcher
    valgrind lintian librsvg2-bin man-db mmdebstrap
    libbenchmark-tools python3-scipy python3-numpy python3-matplotlib chromium
)

# What cross-building for Windows, packing its installer and testing it
# under Wine need besides (ensure_windows_packages adds the display and the
# reader); Qt for Windows is built from qtbase's source.
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils googletest
    nsis zip librsvg2-bin icoutils wine wine64 fonts-wine openbox
)

# What building the page for the browser, testing it and measuring it need:
# the draw is compiled to WebAssembly by emscripten; the page is served by
# nginx, over HTTPS too with a throwaway authority's certificate (openssl),
# which Firefox is told to trust (certutil); it is opened in three engines
# (WebKitGTK on a display of its own), and read aloud by Orca in Firefox, in
# a private session (tests/e2e/session.sh);
# the tests and the benchmark take their pinned tools from npm. WebKit's
# driver, whose name changes, is added by ensure_web_packages.
# shellcheck disable=SC2034 # read by the commands that source this file
WEB_PACKAGES=(
    cmake ninja-build googletest emscripten nodejs librsvg2-bin python3 brotli
    nginx libnginx-mod-http-brotli-static openssl libnss3-tools
    chromium chromium-driver python3-selenium firefox-esr python3-websocket python3-pytest
    python3-pytest-random-order
    xvfb xclip xdotool
    orca speech-dispatcher at-spi2-core dbus-bin dbus-daemon locales
)

# The locales the page's tests need: WebKitGTK takes a browser's language
# from the locale (an American's, each traveller's first), and Orca speaks German.
# shellcheck disable=SC2034 # read by the commands that source this file
WEB_LOCALES=(en_US.UTF-8 fr_CH.UTF-8 en_GB.UTF-8 sv_SE.UTF-8 de_DE.UTF-8)

# What apt-get is told each time: another install under way (an unattended
# upgrade, say) is waited for, not a failure.
APT_WAIT=(-o DPkg::Lock::Timeout=600)

# apt_get ARGS...: apt-get, as root, one at a time among this project's
# commands: apt waits for dpkg's lock (APT_WAIT) but fails at once on the
# package lists' lock, which two updates at once (CI's stages side by side)
# would meet. An install by someone else is still waited for through dpkg's.
apt_get() {
    local sudo=() lock=/run/lock/vemra-lotto-apt.lock
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" mkdir -p "${lock%/*}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive flock --wait 3600 "$lock" apt-get "${APT_WAIT[@]}" "$@"
}

# control_packages FILE FIELD [TEST]: the packages that FIELD (Depends,
# Recommends, ...) names in the deb822 FILE, in every paragraph or only in
# the one whose Tests: is TEST; alternatives give their first, and versions,
# architectures, profiles, substitutions and the packages FILE builds are
# left out.
control_packages() {
    awk -v field="$2" -v test="${3:-}" '
        function flush() { if (wanted && (test == "" || tests == test)) print value; value = ""; tests = ""; wanted = 0 }
        /^$/ { flush(); name = ""; next }
        /^#/ { next }
        /^[ \t]/ { if (name == tolower(field)) value = value "," $0; next }
        {
            name = tolower(substr($0, 1, index($0, ":") - 1)); rest = substr($0, index($0, ":") + 1)
            if (name == "tests") { tests = rest; gsub(/[ \t]/, "", tests) }
            if (name == tolower(field)) { wanted = 1; value = rest }
        }
        END { flush() }' "$1" |
        tr ',' '\n' | sed -e 's/|.*//' -e 's/[[(<].*//' -e 's/[[:space:]]//g' |
        grep -v -e '^$' -e '^[$@]' -e "^\\($(control_built_packages)\\)\$" | sort -u
}

# control_built_packages: a pattern of the binary packages debian/control
# builds, such as "vemra-lotto".
control_built_packages() {
    awk -F': *' '$1 == "Package" { printf "%s%s", sep, $2; sep = "\\|" }' "$ROOT/debian/control"
}

# ensure_build_packages: installs what debian/control's Build-Depends name and
# the machine lacks, as Debian's build daemons do (apt-get build-dep).
ensure_build_packages() {
    ensure_packages dpkg-dev
    (cd "$ROOT" && dpkg-checkbuilddeps 2>/dev/null) && return 0
    echo "Installing the build dependencies that debian/control names"
    (cd "$ROOT" && apt_get build-dep -y -qq --no-install-recommends ./ >/dev/null)
}

# ensure_run_packages: what building and running the window needs: the build
# dependencies and what the package recommends beside Qt's libraries.
ensure_run_packages() {
    ensure_build_packages
    # shellcheck disable=SC2046 # one package name a line
    ensure_packages $(control_packages "$ROOT/debian/control" Recommends)
}

# ensure_windows_packages: what the Windows build needs, with the display,
# bus and reader that the installed program's test uses.
ensure_windows_packages() {
    # shellcheck disable=SC2046 # one package name a line
    ensure_packages "${WINDOWS_PACKAGES[@]}" \
        $(control_packages "$ROOT/debian/tests/control" Depends installed-program)
}

# ensure_check_packages: what the source checks need: the build's and Clang's.
ensure_check_packages() {
    ensure_build_packages
    ensure_packages "${CHECK_PACKAGES[@]}"
}

# ensure_test_packages: what the whole suite needs besides: the installed
# program's tests' packages, and development's own.
ensure_test_packages() {
    ensure_run_packages
    # shellcheck disable=SC2046 # one package name a line
    ensure_packages $(control_packages "$ROOT/debian/tests/control" Depends) "${CHECK_PACKAGES[@]}" \
        "${DEVELOPMENT_PACKAGES[@]}"
}

# ensure_packages PACKAGE...: installs those of them that are missing.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    apt_get update -qq &&
        apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# ensure_locales LOCALE...: generates those of them (such as de_DE.UTF-8) that
# the system does not have yet, as Debian does: named in /etc/locale.gen, then
# made by locale-gen, which knows where this release keeps its sources.
ensure_locales() {
    local locale entry to_make=0 sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for locale in "$@"; do
        # locale -a writes "de_DE.utf8" for "de_DE.UTF-8".
        locale -a 2>/dev/null | grep -qix "${locale%%.*}.utf8" && continue
        echo "Generating the locale $locale"
        entry="$locale ${locale#*.}"
        grep -qx "$entry" /etc/locale.gen 2>/dev/null ||
            echo "$entry" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        to_make=1
    done
    ((to_make == 0)) || "${sudo[@]}" locale-gen --keep-existing >/dev/null
    for locale in "$@"; do
        locale -a 2>/dev/null | grep -qix "${locale%%.*}.utf8" ||
            { echo "locale-gen did not make the locale $locale" >&2; return 1; }
    done
}

# webkit_driver_package: the package of WebKitGTK's WebDriver by the name
# this release gives it: webkit2gtk-driver up to Debian 13, webkitgtk-webdriver
# from Debian 14. Reads the package lists, fetched first where they are empty.
webkit_driver_package() {
    local name
    # A name only another package provides has no paragraph of its own. (grep
    # reads to the end: with -q, apt-cache's broken pipe would fail the test.)
    package_known() { apt-cache show "$1" 2>/dev/null | grep '^Package:' >/dev/null; }
    package_known webkit2gtk-driver || package_known webkitgtk-webdriver || apt_get update -qq
    for name in webkit2gtk-driver webkitgtk-webdriver; do
        package_known "$name" && { echo "$name"; return 0; }
    done
    echo "neither webkit2gtk-driver nor webkitgtk-webdriver is in this release's package lists" >&2
    return 1
}

# ensure_web_packages: what the page's build, tests and benchmarks need.
ensure_web_packages() {
    local driver
    driver="$(webkit_driver_package)" || return 1
    ensure_packages "${WEB_PACKAGES[@]}" "$driver"
}

# ensure_npm: Debian's npm, unless the machine's Node.js brings its own.
ensure_npm() { command -v npm >/dev/null || ensure_packages npm; }

# npm_tools DIR: installs the npm packages that DIR's lock file pins, as pinned.
npm_tools() {
    ensure_npm
    (cd "$ROOT/$1" && quietly npm ci --no-audit --no-fund)
}

# ensure_foreign_arch ARCH: makes this machine run the programs of the Debian
# architecture ARCH (arm64, armhf, ...), as a root of that architecture
# needs: its own, or under emulation by Debian's qemu-user-static, which
# binfmt-support registers with the kernel's binfmt_misc (mounted here if it
# is not). mmdebstrap copies qemu-user-static into the root, so it is
# installed even where the kernel already has a handler (another root's).
# Returns 77 only where the kernel cannot do it (no binfmt_misc, or its mount
# refused); any other failure, apt's among them, returns 1. Says why.
ensure_foreign_arch() {
    local arch="$1" binfmt="${LOTTO_BINFMT_MISC:-/proc/sys/fs/binfmt_misc}" # (tests name another)
    [ "$arch" != "$(dpkg --print-architecture)" ] || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Running $arch programs here needs root: it installs qemu-user-static and may mount" \
            "binfmt_misc. Run it as root." >&2
        return 1
    fi
    ensure_packages arch-test || return 1
    # An arm64 machine runs armhf programs itself.
    arch-test -n "$arch" >/dev/null 2>&1 && return 0
    if [ ! -e "$binfmt/status" ] && ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
        echo "This machine cannot run $arch programs: the kernel's binfmt_misc is not mounted at" \
            "$binfmt and cannot be mounted here (a kernel without it, or a container that" \
            "forbids the mount)." >&2
        return 77
    fi
    ensure_packages qemu-user-static binfmt-support || return 1
    # Handlers installed while binfmt_misc was not mounted are registered now.
    update-binfmts --enable >/dev/null 2>&1 || true
    arch-test "$arch" >/dev/null 2>&1 && return 0
    echo "This machine cannot run $arch programs, even with qemu-user-static and binfmt-support:" \
        "arch-test says: $(arch-test "$arch" 2>&1 | tr '\n' ' ')" >&2
    return 1
}
