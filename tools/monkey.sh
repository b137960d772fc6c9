#!/usr/bin/env bash
# Random play of the room under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   tools/monkey.sh [N] [SEED]    N sessions (default 100) from seeds SEED (default 1) onwards
#
# Builds the asan preset, plays the sessions side by side and keeps the script of every one
# that failed (a broken invariant, a sanitizer report, a crash) in build/monkey/SEED/, with a
# minimised copy beside it (*.min.txt: lines dropped for as long as it still fails the same way).
# Exits 1 when any session failed.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100}
first=${2:-1}
case "$n$first" in *[!0-9]*) echo "usage: tools/monkey.sh [N] [SEED]" >&2; exit 2 ;; esac

source tools/setup.sh
ensure_packages
build asan

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -f tests/lsan.supp ]; then export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"; fi
monkey=build/asan/fuzz/monkey
out=build/monkey/$first
rm -rf "$out"
mkdir -p "$out"
jobs=$(( $(nproc 2>/dev/null || echo 2) / 2 ))
[ "$jobs" -gt 8 ] && jobs=8
[ "$jobs" -lt 1 ] && jobs=1

start=$(date +%s)
seq "$first" $((first + n - 1)) |
    xargs -P "$jobs" -I{} sh -c "'$monkey' --seed {} --out '$out' > '$out/log-{}.txt' 2>&1 || true"
echo "$n sessions in $(( $(date +%s) - start )) s"

# How a failure shows: the first invariant line, else the first sanitizer or crash line.
signature() {
    grep -m1 -oE 'Main_Script\.[A-Za-z_]+ [a-z].*|ERROR: [A-Za-z]+Sanitizer: [a-z-]+|runtime error: .*' "$1" |
        sed -E 's/[0-9]+ items/N items/; s/is -?[0-9]+,/is N,/' || true
}
fails() {  # fails SCRIPT SIGNATURE: true when replaying SCRIPT fails with SIGNATURE
    local log
    log=$(mktemp)
    if "$monkey" --replay "$1" > "$log" 2>&1; then rm -f "$log"; return 1; fi
    local got
    got=$(signature "$log")
    rm -f "$log"
    [ "$got" = "$2" ]
}

# Drops chunks of lines, halving the chunk, for as long as the script still fails the same way.
minimise() {
    local script=$1 sig=$2 work=${1%.txt}.min.txt try
    cp "$script" "$work"
    try=$(mktemp)
    local chunk
    chunk=$(( $(wc -l < "$work") / 2 ))
    while [ "$chunk" -ge 1 ]; do
        local at=3 changed=0
        while [ "$at" -le "$(wc -l < "$work")" ]; do
            # Lines 1 and 2 are the header (seed, advert mode).
            sed "${at},$((at + chunk - 1))d" "$work" > "$try"
            if fails "$try" "$sig"; then cp "$try" "$work"; changed=1; else at=$((at + chunk)); fi
        done
        [ "$changed" -eq 0 ] && chunk=$((chunk / 2))
    done
    rm -f "$try"
}

status=0
shopt -s nullglob
for script in "$out"/session-*.txt; do
    status=1
    seed=${script##*/session-}
    seed=${seed%.txt}
    sig=$(signature "$out/log-$seed.txt")
    echo "session $seed FAILED: ${sig:-see $out/log-$seed.txt}"
    if [ -n "$sig" ] && fails "$script" "$sig"; then
        minimise "$script" "$sig"
        echo "  kept $script and ${script%.txt}.min.txt ($(grep -cv '^#' "${script%.txt}.min.txt") lines)"
    else
        echo "  kept $script (it does not fail the same way when played again)"
    fi
done
echo "$(cat "$out"/log-*.txt | grep -c ', escaped$' || true) of $n sessions got out of the room"
for log in "$out"/log-*.txt; do
    seed=${log##*/log-}
    seed=${seed%.txt}
    [ -f "$out/session-$seed.txt" ] || rm -f "$log"
done
[ "$status" -eq 0 ] && echo "every session held"
exit $status
