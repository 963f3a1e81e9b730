#!/usr/bin/env bash
# The README's way to start a language, scripts/new-language CODE, run on a
# copy of the work tree: it lists the code, starts its catalogue (language
# CODE, every text of the code unfinished) and its .po (every text of the
# templates untranslated), and the translation checks then fail on exactly
# that. A code listed already, English and a name instead of a code are
# refused, leaving the tree as it was.
# Usage: new_language_check.sh SOURCE_DIR -- LUPDATE [OPTIONS...]
# (LUPDATE as the update target runs it, without -ts)
set -uo pipefail
source_dir="$1"
shift 2
lupdate=("$@")
copy="$(mktemp -d)"
stamp="$(mktemp)"
trap 'rm -rf "$copy" "$stamp"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

# The tree as it stands, but for the build trees (no git: it may be an export).
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$copy"
touch "$stamp"

for refused in de en Swedish; do
    if output="$("$copy/scripts/new-language" "$refused" 2>&1)"; then
        fail "scripts/new-language $refused was taken: $output"
    elif [[ "$output" != "scripts/new-language: "* && "$output" != "usage: scripts/new-language "* ]]; then
        fail "scripts/new-language $refused failed without saying why: $output"
    else
        echo "ok: scripts/new-language $refused refused: $output"
    fi
done
[ -z "$(find "$copy" -newer "$stamp" -type f)" ] ||
    fail "a refused language changed the tree"

"$copy/scripts/new-language" sv || fail "scripts/new-language sv failed"
grep -v '^#' "$copy/packaging/po/LINGUAS" | grep . | sort -c ||
    fail "LINGUAS is not in order: $(cat "$copy/packaging/po/LINGUAS")"
grep -qx sv "$copy/packaging/po/LINGUAS" || fail "LINGUAS does not list sv"
ts="$copy/ui/translations/lotto_sv.ts"
grep -q '<TS version="2.1" language="sv">' "$ts" || fail "lotto_sv.ts: $(grep '<TS' "$ts")"
german="$(grep -c '<source>' "$copy/ui/translations/lotto_de.ts")"
[ "$(grep -c '<translation type="unfinished"></translation>' "$ts")" = "$german" ] ||
    fail "lotto_sv.ts does not hold the $german texts of the code, untranslated"
po="$copy/packaging/po/sv.po"
grep -q '^"Language: sv\\n"$' "$po" || fail "sv.po: its Language is not sv"
[ "$(grep -c '^msgstr ""$' "$po")" = "$(grep -c '^msgid ' "$po")" ] ||
    fail "sv.po does not hold the templates' texts, untranslated"

# The checks then name every untranslated text, and nothing else.
catalogues="$(/usr/bin/python3 "$copy/tests/translations_check.py" "$copy/packaging/po/LINGUAS" \
    "$copy/ui/translations" "$copy/packaging/po" -- "${lupdate[@]}")"
[ "$(grep -c '^FAIL: lotto_sv.ts: .* is unfinished$' <<<"$catalogues")" = "$german" ] &&
    [ "$(grep -c '^FAIL' <<<"$catalogues")" = "$german" ] ||
    fail "the catalogue check says: $catalogues"
entries="$("$copy/tests/po_check.sh" "$copy/packaging/po")"
grep -q '^FAIL: sv.po: 0 translated messages' <<<"$entries" && [ "$(grep -c '^FAIL' <<<"$entries")" = 2 ] ||
    fail "the .po check says: $entries"

echo "$failed faults"
[ "$failed" -eq 0 ]
