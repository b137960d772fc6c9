#!/usr/bin/env bash
# The solver's walkthrough of the shipped room, played by the runner: --solve, then --script
# of what it printed, which must escape (the script ends on the escape's expectations).
# Usage: solve_test.sh ESCAPE_ROOM
set -euo pipefail
game=$1
out=$(mktemp "${TMPDIR:-/tmp}/escape-solve.XXXXXX")
trap 'rm -f "$out"' EXIT
"$game" --solve > "$out"
grep -qx "expect field Main_Script.finished yes" "$out" || { echo "the walkthrough does not prove the escape" >&2; exit 1; }
grep -qx "expect active Credits_Window yes" "$out" || { echo "the walkthrough does not wait for the credits" >&2; exit 1; }
"$game" --headless --script "$out" > /dev/null
