#!/usr/bin/env bash
# ensure_foreign_arch (scripts/lib/packages.sh) in each case a machine may
# present, with the system's commands stood in for: 77 only where the kernel
# cannot run the architecture's programs, any other failure 1, and the
# emulator installed wherever a root of the architecture will need it, even
# where the kernel already has a handler (another root's).
# Usage: foreign_arch_check.sh SOURCE_DIR
set -uo pipefail
source "$1/scripts/lib/packages.sh"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/foreign-arch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mounted" "$work/unmounted"
touch "$work/mounted/status"

# The stand-ins, each read from the case's settings.
id() { echo "$uid"; }
dpkg() { echo amd64; }
arch-test() {
    if [ "$1" = -n ]; then [ "$native" = yes ]; else [ "$runs" = yes ] || [ -e "$work/installed" ]; fi
}
mount() { [ "$mounts" = yes ]; }
update-binfmts() { :; }
ensure_packages() {
    echo "ensure_packages $*" >>"$work/calls"
    [ "$apt" = yes ] || { echo "E: Could not get lock" >&2; return 1; }
    [[ " $* " != *" qemu-user-static "* ]] || [ "$emulates" != yes ] || touch "$work/installed"
}

status=0
# Each line: the case, then uid, native, runs (a handler already there),
# binfmt_misc (mounted/unmounted), mounts, apt, emulates (once qemu is in);
# the status wanted, and whether qemu-user-static must have been asked for.
while read -r name uid native runs where mounts apt emulates want qemu; do
    rm -f "$work/calls" "$work/installed"
    LOTTO_BINFMT_MISC="$work/$where" ensure_foreign_arch arm64 >"$work/said" 2>&1
    code=$?
    faults=()
    ((code == want)) || faults+=("status $code, not $want")
    asked=no
    ! grep -q qemu-user-static "$work/calls" 2>/dev/null || asked=yes
    [ "$asked" = "$qemu" ] || faults+=("qemu-user-static asked for: $asked, not $qemu")
    if ((want != 0)) && ! [ -s "$work/said" ]; then faults+=("it failed without saying why"); fi
    if ((${#faults[@]} == 0)); then
        echo "ok: $name"
    else
        echo "FAIL: $name: ${faults[*]}; it said: $(cat "$work/said")"
        status=1
    fi
done <<'EOF_CASES'
natively 0 yes no mounted yes yes yes 0 no
emulated-fresh 0 no no mounted yes yes yes 0 yes
handler-of-another-root 0 no yes mounted yes yes yes 0 yes
binfmt-mounted-here 0 no no unmounted yes yes yes 0 yes
no-binfmt-misc 0 no no unmounted no yes yes 77 no
not-root 1000 no no mounted yes yes yes 1 no
apt-fails 0 no no mounted yes no yes 1 no
still-cannot-run 0 no no mounted yes yes no 1 yes
EOF_CASES
exit "$status"
