#!/usr/bin/env bash
# Installs the build into a staging folder and validates the desktop entry and
# AppStream data there; builds the Debian package, lists its files and
# dependencies, installs it into a scratch root and checks that the desktop
# entry's Exec names the installed executable.
# Usage: package_check.sh BUILD_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
app_id=org.vemra.Lotto

check() {
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
check "desktop-file-validate on the installed entry" \
    desktop-file-validate "$work/stage/usr/share/applications/$app_id.desktop"
check "appstreamcli validate --no-net on the installed metadata" \
    appstreamcli validate --no-net "$work/stage/usr/share/metainfo/$app_id.metainfo.xml"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; }
deb="$(ls "$work"/pkg/*.deb 2>/dev/null | head -1)"
check "cpack -G DEB made a package" test -n "$deb"
if [ -n "$deb" ]; then
    echo "package: $(basename "$deb")"
    dpkg-deb -c "$deb" | awk '{print "  " $6}'
    depends="$(dpkg-deb -f "$deb" Depends)"
    echo "Depends: $depends"
    for file in ./usr/bin/vemra-lotto ./usr/share/applications/$app_id.desktop \
        ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/doc/vemra-lotto/copyright; do
        check "package holds $file" bash -c "dpkg-deb -c '$deb' | awk '{print \$6}' | grep -qx '$file'"
    done
    check "depends on the Qt widgets library" grep -q 'libqt6widgets6' <<<"$depends"
    check "depends on the C++ runtime" grep -q 'libstdc++6' <<<"$depends"

    # A scratch root with an empty dpkg database: dpkg installs the files as it
    # would on a machine, without touching this one's.
    root="$work/root"
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    check "dpkg installs the package into a scratch root" \
        dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless \
        --log=/dev/null -i "$deb" >/dev/null 2>&1
    exec_cmd="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/$app_id.desktop")"
    check "Exec=$exec_cmd is an installed executable in /usr/bin" test -x "$root/usr/bin/$exec_cmd"
    check "the packaged executable is still hardened after stripping" \
        "$(dirname "${BASH_SOURCE[0]}")/hardening_check.sh" "$root/usr/bin/vemra-lotto" >/dev/null
    check "the package's dpkg status says installed" \
        bash -c "dpkg --root='$root' -s vemra-lotto 2>/dev/null | grep -q 'Status: install ok installed'"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
