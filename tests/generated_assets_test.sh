#!/usr/bin/env bash
# Re-runs the asset generators in tools/ into a temporary folder and compares what they write
# with the committed files, so that a generator changed without its output regenerated, or an
# output edited by hand, is caught.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/escape-generated.XXXXXX")
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/gen_room.py" "$out/scenes" >/dev/null
python3 "$root/tools/gen_sprites.py" "$out/sprites" "$out/art.md" >/dev/null
python3 "$root/tools/gen_sounds.py" "$out/sounds" >/dev/null
python3 "$root/tools/gen_fonts.py" "$out/fonts" >/dev/null

status=0
compare() {
    if ! diff -rq "$1" "$2"; then
        echo "$2 differs from what its generator writes; rerun the generator and commit both" >&2
        status=1
    fi
}
compare "$out/scenes/room.json" "$root/assets/scenes/room.json"
compare "$out/sprites" "$root/assets/sprites"
compare "$out/art.md" "$root/docs/art.md"
compare "$out/sounds" "$root/assets/sounds"
compare "$out/fonts" "$root/assets/fonts"
exit $status
