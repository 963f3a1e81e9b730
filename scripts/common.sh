# Shared set-up for scripts/run and scripts/test: install what is missing from
# Debian's packages, then configure and build. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${LOTTO_BUILD_DIR:-$ROOT/build}"

# Everything the build, the tests, the benchmarks and the package need.
PACKAGES=(
    g++ cmake ninja-build pkg-config file binutils
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools fonts-dejavu-core
    xvfb xauth xdotool x11-utils imagemagick
    dbus dbus-x11 at-spi2-core python3 python3-pyatspi python3-xlib
    valgrind desktop-file-utils appstream dpkg-dev
)

ensure_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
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

# configure_and_build DIR [extra cmake arguments...]
configure_and_build() {
    local dir="$1"
    shift
    quietly cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    quietly cmake --build "$dir" --parallel "$(nproc)"
}
