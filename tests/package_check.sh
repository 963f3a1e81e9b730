#!/usr/bin/env bash
# Reads what scripts/package built: lintian on the .changes (the source and
# the binary package); the desktop entry, the AppStream data, the icon and the
# manual as the package installs them; its files and dependencies. Then
# installs it into a scratch root and checks that the desktop entry's Exec
# names the installed executable, hardened.
# Usage: package_check.sh PACKAGE_DIR (where scripts/package put its results)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="$(cd "$1" && pwd)"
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

silently() { "$@" >/dev/null 2>&1; }

manual_clean() {
    local warnings
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}

icon_renders() {
    local size
    for size in 48 256; do
        rsvg-convert -w "$size" -h "$size" "$1" -o "$work/icon-$size.png" || return 1
        [ "$(identify -format '%wx%h' "$work/icon-$size.png")" = "${size}x$size" ] || return 1
        # Drawn, not blank: the picture holds more than a handful of colours.
        (($(identify -format '%k' "$work/icon-$size.png") > 8)) || return 1
    done
}

changes="$(ls "$dir"/*.changes 2>/dev/null | head -1)"
deb="$(ls "$dir"/*.deb 2>/dev/null | grep -v -- '-dbgsym_' | head -1)"
check "scripts/package made a .changes and a package" test -n "$changes" -a -n "$deb"
[ -n "$deb" ] || { echo "$passed passed, $failed failed"; exit 1; }
echo "package: $(basename "$deb")"
check "lintian --pedantic on the .changes: the source and the binary package" \
    "$here/lintian_check.sh" "$changes"

dpkg-deb -x "$deb" "$work/stage"
stage="$work/stage/usr"
check "the desktop entry and the AppStream data validate" "$here/metadata_check.sh" "$work/stage"
check "the desktop entry names the program's own icon" \
    grep -qx "Icon=$app_id" "$stage/share/applications/$app_id.desktop"
names_all() {
    local file="$1" pattern
    shift
    for pattern in "$@"; do
        grep -q "$pattern" "$file" || { echo "no $pattern in $file"; return 1; }
    done
}
check "the AppStream data names the icon, the developer and the content rating" \
    names_all "$stage/share/metainfo/$app_id.metainfo.xml" "<icon type=\"stock\">$app_id</icon>" \
    '<developer id="[^"]*">' '<content_rating type="oars-1.1"'
# Each language the sources ship: its keys in the desktop entry, and its name,
# summary and every paragraph in the AppStream data.
translated_all() {
    local desktop="$1" metainfo="$2" language key paragraphs
    paragraphs="$(grep -o '<p>' "$metainfo" | wc -l)"
    for language in $(grep -v "^#" "$here/../packaging/po/LINGUAS"); do
        for key in Name GenericName Comment Keywords; do
            grep -q "^$key\[$language\]=." "$desktop" || { echo "no $key[$language]"; return 1; }
        done
        for key in name summary; do
            grep -q "<$key xml:lang=\"$language\">" "$metainfo" ||
                { echo "no $key in $language"; return 1; }
        done
        [ "$(grep -o "<p xml:lang=\"$language\">" "$metainfo" | wc -l)" -eq "$paragraphs" ] ||
            { echo "not all $paragraphs paragraphs in $language"; return 1; }
    done
}
check "the desktop entry and the AppStream data are translated into every language shipped" \
    translated_all "$stage/share/applications/$app_id.desktop" "$stage/share/metainfo/$app_id.metainfo.xml"
check "the icon is a scalable SVG under hicolor that renders at 48 and 256 pixels" \
    icon_renders "$stage/share/icons/hicolor/scalable/apps/$app_id.svg"
check "man --warnings finds nothing in vemra-lotto(6)" \
    manual_clean "$stage/share/man/man6/vemra-lotto.6.gz"
# The version and date that debian/changelog gives, as dpkg reads them, are
# the AppStream release's and the manual's.
changelog_dated() {
    local changelog="$here/../debian/changelog" version date
    version="$(dpkg-parsechangelog -l "$changelog" -S Version)"
    date="$(python3 -c 'import email.utils, sys; print("%04d-%02d-%02d" % email.utils.parsedate_tz(sys.argv[1])[:3])' \
        "$(dpkg-parsechangelog -l "$changelog" -S Date)")"
    echo "debian/changelog: $version of $date"
    grep -q "<release version=\"$version\" date=\"$date\"/>" "$stage/share/metainfo/$app_id.metainfo.xml" ||
        { echo "the AppStream data has another release"; return 1; }
    zcat "$stage/share/man/man6/vemra-lotto.6.gz" | grep -qx "\.TH VEMRA-LOTTO 6 \"$date\" \"vemra-lotto $version\" .*" ||
        { echo "the manual has another version or date"; return 1; }
}
check "the AppStream release and the manual carry debian/changelog's version and date" changelog_dated

dpkg-deb -c "$deb" | awk '{print "  " $6}'
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for file in ./usr/games/vemra-lotto ./usr/share/applications/$app_id.desktop \
    ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/doc/vemra-lotto/copyright \
    ./usr/share/doc/vemra-lotto/changelog.gz ./usr/share/man/man6/vemra-lotto.6.gz \
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
    check "package holds $file" bash -c "dpkg-deb -c '$deb' | awk '{print \$6}' | grep -qx '$file'"
done
check "depends on the Qt widgets library" grep -q 'libqt6widgets6' <<<"$depends"
check "depends on the C++ runtime" grep -q 'libstdc++6' <<<"$depends"
check "recommends qt6-wayland and Qt's translations" \
    test "$(dpkg-deb -f "$deb" Recommends)" = "qt6-translations-l10n, qt6-wayland"

# A scratch root with an empty dpkg database: dpkg installs the files as it
# would on a machine, without touching this one's.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
check "dpkg installs the package into a scratch root" \
    silently dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless \
    --log=/dev/null -i "$deb"
exec_cmd="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/$app_id.desktop")"
check "Exec=$exec_cmd is an installed executable in /usr/games" test -x "$root/usr/games/$exec_cmd"
check "the packaged executable is still hardened after stripping" \
    silently "$(dirname "${BASH_SOURCE[0]}")/hardening_check.sh" "$root/usr/games/vemra-lotto"
check "the package's dpkg status says installed" \
    bash -c "dpkg --root='$root' -s vemra-lotto 2>/dev/null | grep -q 'Status: install ok installed'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
