# Shared set-up for the commands of scripts/: install what is missing from
# Debian's packages, then configure and build. Sourced, not run.
set -euo pipefail
# A failure inside $(...) fails it too: the cached Qt build runs in one.
shopt -s inherit_errexit

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/windows-qt.sh"
source "$ROOT/scripts/lib/checks.sh"

# web_environment: what Debian's emscripten needs to run: the system's
# python3 (a version manager's shim slows each call by seconds), and, for a
# Node.js from outside Debian, Debian's JavaScript modules (acorn).
web_environment() {
    export PATH="/usr/bin:$PATH"
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}

# usage_error USAGE: a command given a word it does not take says how it is
# used and ends with status 2, before it installs or builds anything.
usage_error() {
    echo "usage: $1" >&2
    exit 2
}

# build_dir PRESET: the build tree of a configure preset, as CMakePresets.json
# names it (its own binaryDir, or the one it inherits).
build_dir() {
    /usr/bin/python3 - "$ROOT" "$1" <<'EOF'
import json, sys
root, name = sys.argv[1], sys.argv[2]
with open(root + "/CMakePresets.json") as presets_file:
    presets = {p["name"]: p for p in json.load(presets_file)["configurePresets"]}
preset = presets[name]
while "binaryDir" not in preset:
    inherits = preset["inherits"]
    preset = presets[inherits if isinstance(inherits, str) else inherits[0]]
print(preset["binaryDir"].replace("${sourceDir}", root).replace("${presetName}", name))
EOF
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
