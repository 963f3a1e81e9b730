#!/usr/bin/env bash
# Runs a command on a private Xvfb display with a private D-Bus session bus
# on which accessibility is switched on, as a screen reader would; all of it
# ends with the command. Usage: run_on_xvfb.sh [--no-a11y] COMMAND [ARGS...]
# (--no-a11y: the bus is there but accessibility stays off, as on a desktop
# without a screen reader).
set -euo pipefail

a11y=true
if [ "${1:-}" = "--no-a11y" ]; then
    a11y=false
    shift
fi

workdir="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display number and reports it on the given descriptor.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.05
done
exec 3>&-
[ -s "$workdir/display" ] || { echo "Xvfb did not start:"; cat "$workdir/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$workdir/display")"
export XDG_RUNTIME_DIR="$workdir"
export NO_AT_BRIDGE=0

dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:'"$a11y"' >/dev/null
    exec "$@"' run_on_xvfb "$@"
