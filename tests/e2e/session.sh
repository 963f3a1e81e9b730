#!/usr/bin/env bash
# Runs a command in a private desktop session: a display server, optionally a
# window manager, and a private D-Bus session bus on which accessibility is
# switched on, as a screen reader would. All of it ends with the command.
#
# Usage: session.sh [--wayland] [--openbox | --openbox-theme=DIR | --openbox-no-keys] [--no-a11y] [--screen=WxH] [--locale=L]
#                   COMMAND [ARGS...]
#   (default)         an X display on Xvfb, no window manager; Qt's programs
#                     run on it (QT_QPA_PLATFORM=xcb)
#   --wayland         a headless Weston compositor; the program runs as a
#                     native Wayland client (QT_QPA_PLATFORM=wayland)
#   --openbox         Openbox manages the X display, with its default theme
#   --openbox-theme=DIR   the same with the theme in DIR (DIR/openbox-3/themerc)
#   --openbox-no-keys     Openbox with no key bindings of its own, which would
#                     take keys a screen reader's user presses (Alt+Shift+arrows)
#   --no-a11y         the bus is there but accessibility stays off, as on a
#                     desktop without a screen reader
#   --screen=WxH      the X screen's size in pixels (default 1280x800)
#   --locale=L        the desktop's language and locale is L (de_DE.UTF-8);
#                     without it, C.UTF-8: English, whatever the caller's
set -euo pipefail

wayland=false openbox=false theme="" keys=true a11y=true locale=C.UTF-8 screen=1280x800
while (($# > 0)); do
    case "$1" in
    --wayland) wayland=true ;;
    --openbox) openbox=true ;;
    --openbox-theme=*) openbox=true theme="${1#*=}" ;;
    --openbox-no-keys) openbox=true keys=false ;;
    --no-a11y) a11y=false ;;
    --locale=*) locale="${1#*=}" ;;
    --screen=*) screen="${1#*=}" ;;
    *) break ;;
    esac
    shift
done

workdir="$(mktemp -d)"
chmod 700 "$workdir"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$workdir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$workdir"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG="$locale"
export NO_AT_BRIDGE=0
# The tests leave nothing behind in the source tree.
export PYTHONDONTWRITEBYTECODE=1

wait_for_file() {
    local file="$1" log="$2" what="$3"
    for _ in $(seq 200); do
        [ -e "$file" ] && return 0
        sleep 0.05
    done
    echo "$what did not start:"
    cat "$log"
    exit 1
}

if $wayland; then
    # Weston names its backends "headless" from release 11, "headless-backend.so" before.
    backend=headless-backend.so
    weston --help 2>&1 | grep -q 'headless-backend.so' || backend=headless
    weston --backend="$backend" --socket=lotto-wayland --idle-time=0 --no-config \
        >"$workdir/weston.log" 2>&1 &
    pids+=($!)
    wait_for_file "$workdir/lotto-wayland" "$workdir/weston.log" "Weston"
    export WAYLAND_DISPLAY=lotto-wayland QT_QPA_PLATFORM=wayland
    unset DISPLAY
else
    # Xvfb picks a free display number and reports it on the given descriptor.
    exec 3>"$workdir/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$workdir/display" ] && break
        sleep 0.05
    done
    exec 3>&-
    [ -s "$workdir/display" ] || { echo "Xvfb did not start:"; cat "$workdir/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -1 "$workdir/display")"
    unset WAYLAND_DISPLAY
    # Qt's programs use this display, whatever platform the caller named
    # (QT_QPA_PLATFORM=offscreen, kept for headless tests, would hide it).
    export QT_QPA_PLATFORM=xcb
    if $openbox; then
        # Openbox finds the theme folder among its private data; its config
        # is the system's with the theme's name put in.
        mkdir -p "$workdir/data/themes"
        cp /etc/xdg/openbox/rc.xml "$workdir/rc.xml"
        if [ -n "$theme" ]; then
            ln -s "$(cd "$theme" && pwd)" "$workdir/data/themes/$(basename "$theme")"
            python3 - "$workdir/rc.xml" "$(basename "$theme")" <<'PY'
import re, sys
path, name = sys.argv[1], sys.argv[2]
text = open(path).read()
text = re.sub(r"(<theme>\s*<name>)[^<]*(</name>)", r"\g<1>" + name + r"\g<2>", text, count=1)
open(path, "w").write(text)
PY
        fi
        if ! $keys; then
            python3 - "$workdir/rc.xml" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
text = re.sub(r"<keybind\b.*?</keybind>", "", text, flags=re.S)
open(path, "w").write(text)
PY
        fi
        XDG_DATA_HOME="$workdir/data" XDG_CONFIG_HOME="$workdir/config" \
            openbox --config-file "$workdir/rc.xml" >"$workdir/openbox.log" 2>&1 &
        pids+=($!)
        # Openbox is managing once it has named itself on the root window.
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.05
        done
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
            { echo "Openbox did not start:"; cat "$workdir/openbox.log"; exit 1; }
    fi
fi

dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:'"$a11y"' >/dev/null
    exec "$@"' session "$@"
