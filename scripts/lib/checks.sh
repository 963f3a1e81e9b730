# The source checks: clang-format, clang-tidy and shellcheck, and what a check does
# where its tool is missing. Sourced by common.sh.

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

# check_shell: shellcheck over the commands of scripts/ and .ci/ and what
# they source (settings in .shellcheckrc).
check_shell() {
    (cd "$ROOT" && find scripts .ci -type f -print0 | sort -z | xargs -0 shellcheck) ||
        { echo "shellcheck found the above in scripts/ or .ci/"; return 1; }
}

# check_python: flake8 over all the Python, as it runs from the top of the
# tree (settings in .flake8).
check_python() {
    (cd "$ROOT" && flake8) ||
        { echo "flake8 found the above in the Python sources"; return 1; }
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

# tidy_all PRESET: check_tidy over every source of draw/, ui/ and ui/web/, on
# PRESET's tree; what is not built yet, only configured and the headers it
# generates (the stored layout's) built.
tidy_all() {
    # Called where a failure does not end the script (tidy_all || ...): each
    # step's failure is returned.
    local dir
    dir="$(build_dir "$1")" || return 1
    (cd "$ROOT" && quietly cmake --preset "$1") || return 1
    quietly cmake --build "$dir" --target lotto_ui_autogen || return 1
    (cd "$ROOT" && ls draw/*.cpp ui/*.cpp ui/web/*.cpp) | sed "s|^|$ROOT/|" | check_tidy "$dir"
}
