#!/usr/bin/env bash
# tools/brickwall still writes the committed brick pictures byte for byte, at 1x
# and at 2x, so the pictures can be drawn again from their source.
# Usage: brickwall_reproduces.sh BRICKWALL ASSETS_DIR
set -euo pipefail
brickwall=$1
assets=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$brickwall" "$scratch/brick-wall.png" >/dev/null
"$brickwall" "$scratch/brick-wall@2x.png" 2 >/dev/null
failures=0
for picture in brick-wall.png brick-wall@2x.png; do
    if ! cmp "$scratch/$picture" "$assets/$picture"; then
        echo "FAIL: brickwall does not write $picture as committed" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "brickwall writes both committed pictures byte for byte"
