#!/usr/bin/env bash
# Reads a built binary and checks that it was built hardened: position
# independent, with stack protection, fortified libc calls, full RELRO and
# immediate binding. Usage: hardening_check.sh BINARY [WHY_NOT]
# With WHY_NOT, the binary was not built to be hardened: the check says why
# and skips (status 77), except in CI, which builds every check's way.
set -uo pipefail
binary="$1"
if [ -n "${2:-}" ]; then
    echo "skipped: $2"
    [ -z "${LOTTO_CI:-}" ] || { echo "CI skips no check"; exit 1; }
    exit 77
fi
passed=0 failed=0

check() {
    local what="$1"
    shift
    if "$@" >/dev/null 2>&1; then
        echo "ok: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

check "position-independent executable (ELF type DYN)" \
    bash -c "readelf -h '$binary' | grep -Eq 'Type:[[:space:]]+DYN'"
check "PIE flag in the dynamic section" \
    bash -c "readelf -d '$binary' | grep -Eq 'FLAGS_1.*PIE'"
check "read-only relocations (GNU_RELRO segment)" \
    bash -c "readelf -lW '$binary' | grep -q GNU_RELRO"
check "immediate binding (BIND_NOW)" \
    bash -c "readelf -d '$binary' | grep -Eq 'BIND_NOW|FLAGS_1.*NOW'"
check "stack protector (__stack_chk_fail)" \
    bash -c "readelf -sW --dyn-syms '$binary' | grep -q __stack_chk_fail"
check "fortified libc calls (__*_chk)" \
    bash -c "readelf -sW --dyn-syms '$binary' | grep -Eq '__[a-z]+_chk'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
