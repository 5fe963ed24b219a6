#!/usr/bin/env bash
# What the window manager and task switchers read off the window (run under
# xvfb-run): the window class that ties it to its desktop entry, and its icon,
# from the icon theme when one is installed and from the program itself when not.
# Usage: window_identity.sh WALLHEAT
set -uo pipefail
program=$1
title='Conduction, Convection & Radiation in a plane wall'
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A 32x32 PNG, so the theme's icon is told from the 48x48 copy in the program.
/usr/bin/python3 - "$scratch/icon32.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"\xa5\x2a\x2a\xff" * 32 for _ in range(32))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PY

# Starts the program with the data directories given, prints the window's properties.
# The theme's icon replaces the program's copy just after the first paint: with
# a second argument, the properties are read once they show it (or after 10 s).
window_properties() {
    XDG_DATA_DIRS=$1 XDG_DATA_HOME=$scratch/home "$program" >"$scratch/out" 2>"$scratch/err" &
    pid=$!
    local wid properties=
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)
    if [ -n "$wid" ]; then
        for _ in $(seq 100); do
            properties=$(xprop -id "$wid" WM_CLASS _NET_WM_ICON | grep -v '^[[:space:]]*[░▒▓█ ]*$')
            [ -z "${2:-}" ] || grep -qF "$2" <<<"$properties" && break
            sleep 0.1
        done
        printf '%s\n' "$properties"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# No icon installed anywhere it looks: the copy inside the program, 48x48.
mkdir -p "$scratch/bare/icons/hicolor"
cp /usr/share/icons/hicolor/index.theme "$scratch/bare/icons/hicolor/"
bare=$(window_properties "$scratch/bare")
printf '%s\n' "$bare"
grep -qxF 'WM_CLASS(STRING) = "wallheat", "org.example.wallheat"' <<<"$bare" \
    || fail "WM_CLASS is not \"wallheat\", \"org.example.wallheat\""
grep -q '^_NET_WM_ICON(CARDINAL) = .*Icon (48 x 48):' <<<"$bare" \
    || fail "without an installed icon, the window has not the program's 48x48 icon"

# The icon installed in the hicolor theme is taken before the copy.
themed=$scratch/themed/icons/hicolor
mkdir -p "$themed/32x32/apps"
cp /usr/share/icons/hicolor/index.theme "$themed/"
cp "$scratch/icon32.png" "$themed/32x32/apps/org.example.wallheat.png"
installed=$(window_properties "$scratch/themed" 'Icon (32 x 32):')
printf '%s\n' "$installed"
grep -q 'Icon (32 x 32):' <<<"$installed" || fail "the installed theme icon is not the window's icon"
grep -q 'Icon (48 x 48):' <<<"$installed" && fail "the embedded copy is used although the theme has the icon"

[ "$failures" -eq 0 ] || exit 1
echo "window identity: WM_CLASS names org.example.wallheat; the icon comes from the theme, else from the program"
