#!/usr/bin/env bash
# The desktop entry's and the AppStream data's translations are complete and
# current: every language in LINGUAS has its .po and nothing else does, each
# .po has every text of the templates translated, none fuzzy, and none that
# the templates no longer have. Usage: po_check.sh PO_DIR
set -uo pipefail
po_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

"$po_dir/extract" "$scratch/template.pot" || exit 1
total="$(grep -c '^msgid "..*"$' "$scratch/template.pot")"
mapfile -t languages <"$po_dir/LINGUAS"
listed="$(printf '%s.po\n' "${languages[@]}" | sort)"
present="$(cd "$po_dir" && ls -- *.po | sort)"
[ "$listed" = "$present" ] || fail "LINGUAS lists $(echo $listed), the folder has $(echo $present)"

for language in "${languages[@]}"; do
    po="$po_dir/$language.po"
    [ -f "$po" ] || continue
    grep -q "^\"Language: $language\\\\n\"$" "$po" || fail "$language.po: its Language is not $language"
    # Every text of the templates is here and translated ...
    msgcmp "$po" "$scratch/template.pot" 2>"$scratch/missing" ||
        fail "$language.po: $(cat "$scratch/missing")"
    # ... and nothing here is gone from the templates.
    msgcmp --use-untranslated "$scratch/template.pot" "$po" 2>"$scratch/gone" ||
        fail "$language.po: no longer in the templates: $(cat "$scratch/gone")"
    statistics="$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1)"
    if [ "$statistics" != "$total translated messages." ]; then
        fail "$language.po: $statistics (the templates have $total texts)"
    else
        echo "ok: $language.po: $statistics"
    fi
done

echo "${#languages[@]} languages, $failed faults"
[ "$failed" -eq 0 ]
