#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/, built by the fuzz preset) over their seeds and corpus.
#
#   tools/fuzz.sh [TARGET|all] [SECONDS]   build, then fuzz each target for SECONDS (default 60),
#                                          the targets side by side; new inputs are kept in
#                                          build/fuzz/found/TARGET, crashes in build/fuzz/crashes/
#   tools/fuzz.sh --runs N [TARGET|all]    no build: the seeds, the corpus and then new inputs
#                                          up to N runs in all, from a fixed seed (the tests)
#
# TARGET is scene, script or settings. Seeds are the shipped assets, the test fixtures and the
# walkthroughs; fuzz/corpus/TARGET holds the inputs that once broke something. Exits non-zero
# when any target finds a crash, a leak, undefined behaviour, a timeout or runaway memory.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=""
if [ "${1:-}" = "--runs" ]; then
    runs=${2:?--runs needs a number}
    shift 2
fi
which=${1:-all}
seconds=${2:-60}
targets=(scene script settings)
if [ "$which" != all ]; then
    case " ${targets[*]} " in
        *" $which "*) targets=("$which") ;;
        *) echo "tools/fuzz.sh: unknown target '$which' (scene, script, settings or all)" >&2; exit 2 ;;
    esac
fi

if [ -z "$runs" ]; then
    source tools/setup.sh
    ensure_packages
    build fuzz
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The seeds of a target, copied afresh into one folder (libFuzzer reads folders, and the
# fixtures' folders hold sprites and fonts that no target reads).
seed() {
    local target=$1 dir=build/fuzz/seeds/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    case $target in
        scene) cp assets/scenes/*.json tests/fixtures/*.json tests/fixtures/bad/*.json "$dir" ;;
        script) cp tests/walkthroughs/*.txt tests/fixtures/*.txt tools/*.txt "$dir" ;;
        settings) cp assets/settings.json "$dir" ;;
    esac
    echo "$dir"
}

# Inputs too large to commit, made afresh: a chain of 100,000 objects, each the child of the one
# before (loading and checking it must stay linear and must not recurse down the chain).
generated() {
    local dir=build/fuzz/generated
    mkdir -p "$dir"
    awk 'BEGIN { n = 100000; printf "{\"objects\": [\n{\"name\": \"O0\"}";
                 for (i = 1; i < n; i++) printf ",\n{\"name\": \"O%d\", \"parent\": \"O%d\"}", i, i - 1;
                 print "\n]}" }' > "$dir/chain_100000.json"
    echo "$dir/chain_100000.json"
}

fuzz_one() {
    local target=$1 seeds found log
    seeds=$(seed "$target")
    found=build/fuzz/found/$target
    [ -n "$runs" ] && rm -rf "$found"
    mkdir -p "$found" build/fuzz/crashes
    local args=(-timeout=25 -rss_limit_mb=2048 -print_final_stats=1
                "-artifact_prefix=build/fuzz/crashes/$target-")
    if [ -n "$runs" ]; then
        args+=(-seed=1 "-runs=$runs")
    else
        args+=("-max_total_time=$seconds")
    fi
    build/fuzz/fuzz/fuzz_"$target" "${args[@]}" "$found" "$seeds" "fuzz/corpus/$target"
    # libFuzzer runs a named file whole, beyond the length it gives its own inputs.
    if [ -n "$runs" ] && [ "$target" = scene ]; then
        build/fuzz/fuzz/fuzz_scene -timeout=60 -rss_limit_mb=2048 "$(generated)"
    fi
}

if [ ${#targets[@]} -eq 1 ]; then
    fuzz_one "${targets[0]}"
    exit
fi
pids=()
mkdir -p build/fuzz/logs
for t in "${targets[@]}"; do
    fuzz_one "$t" > "build/fuzz/logs/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${targets[$i]}: nothing found ($(grep -E '^stat::number_of_executed_units' "build/fuzz/logs/${targets[$i]}.log" | awk '{print $2}') inputs)"
    else
        echo "fuzz ${targets[$i]}: FOUND a fault; see build/fuzz/logs/${targets[$i]}.log and build/fuzz/crashes/" >&2
        status=1
    fi
done
exit $status
