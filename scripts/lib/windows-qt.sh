# Qt for Windows, built once from Debian's own qtbase source with
# mingw-w64 and kept in a cache outside the work tree. Sourced by common.sh.

# How Qt is configured for Windows. OpenGL stays on (loaded at run time): the
# 6.4 platform plugin does not build without it. Debian's source leaves out
# wintab.h, so no tablet events. The modules the program does not use are off.
WINDOWS_QT_OPTIONS=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=dynamic -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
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

# windows_qt_prefix --build|--built: prints the prefix of Qt for Windows in
# the cache, named by windows_qt_key. With --build, builds it first from
# Debian's qtbase source if the cache does not hold it yet (how long: README,
# "On Windows"); with --built, prints it only if it is there already, and
# fails otherwise.
windows_qt_prefix() {
    local dir
    dir="$LOTTO_CACHE/$(windows_qt_key)" || return 1
    if [ -f "$dir/complete" ]; then
        echo "$dir/prefix"
        return 0
    fi
    [ "$1" = --build ] || return 1
    build_windows_qt "$dir" >&2
    echo "$dir/prefix"
}

# fetch_qtbase_source WORK: fetches qtbase's source at the host's version into
# WORK through a private apt state (the machine's own mirrors, source lines
# added) and prints the source folder's path.
fetch_qtbase_source() {
    local work="$1" apt="$1/apt" version
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    # shellcheck disable=SC2016 # apt's placeholders, not the shell's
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
    # shellcheck disable=SC2064 # expanded now: the local is gone when the trap runs
    trap "rm -rf '$work'" EXIT
    source="$(fetch_qtbase_source "$work")"
    echo "   configuring for x86_64-w64-mingw32"
    rm -rf "$dir"
    quietly cmake -S "$source" -B "$work/build" "${WINDOWS_QT_OPTIONS[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$dir/prefix"
    echo "   building (the better part of an hour: README, \"On Windows\")"
    quietly cmake --build "$work/build" --parallel "$(nproc)"
    quietly cmake --install "$work/build"
    keep_qt_licenses "$source" "$dir/prefix"
    touch "$dir/complete"
    rm -rf "$work"
    echo "   built in $((SECONDS - started)) s"
}
