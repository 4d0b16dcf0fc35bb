#!/usr/bin/env bash
# A long fuzz campaign that can be stopped and started again: every target is run up to a goal of runs, in slices
# of a few minutes, one fuzzer process at a time, and the runs done are counted across restarts.
#   tests/fuzz/campaign.sh BUILD_DIR [TARGET...]           fuzz (targets: config font image sound builtins es3; all by default)
#   tests/fuzz/campaign.sh BUILD_DIR --report              runs, fuzzing time and executions per second so far
#   tests/fuzz/campaign.sh BUILD_DIR --minimise [TARGET...] merge the campaign's corpus into tests/fuzz/corpus/TARGET
# Each slice goes through run.sh (the same seeds, dictionary and limits as the smoke) with the campaign's own corpus
# folder, BUILD_DIR/campaign/TARGET, which the next slice starts from. The state file BUILD_DIR/campaign/state
# holds one line per target: name, runs done, seconds fuzzed, and "finding" once a slice has found something.
# The next slice always goes to the target with the fewest runs (ties: the slowest first), so the targets move
# together and the slowest one is never left for last. On more cores, start one campaign per group of targets
# (e.g. "config font" and "image sound"): they share the state file safely. A slice that finds something stops that target (the input
# is in BUILD_DIR/fuzz/findings/); mend it, rebuild, drop the word "finding" from the state line, and run again.
# Settings: LUMARET_FUZZ_GOAL (10000000 runs), LUMARET_FUZZ_SLICE_SECONDS (600), LUMARET_FUZZ_UNTIL (a time of day
# or date that `date -d` reads: no slice runs past it), and the file BUILD_DIR/campaign/stop, which ends the
# campaign after the running slice; SIGINT to the running fuzzer (not to this script) ends it at once, the runs
# of the cut slice counted. Logs: BUILD_DIR/campaign/TARGET.log (every slice, appended).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[[ $# -ge 1 ]] || { sed -n '2,6p' "$0" >&2; exit 2; }
build_dir=$(cd "$1" && pwd)
shift
campaign=$build_dir/campaign
state=$campaign/state
goal=${LUMARET_FUZZ_GOAL:-10000000}
slice_seconds=${LUMARET_FUZZ_SLICE_SECONDS:-600}
until_epoch=""
[[ -n ${LUMARET_FUZZ_UNTIL:-} ]] && until_epoch=$(date -d "$LUMARET_FUZZ_UNTIL" +%s)
all_targets=(config font image sound builtins es3)
mkdir -p "$campaign"
touch "$state"

# field TARGET N: the Nth field of the target's state line (runs 2, seconds 3, mark 4); 0 or empty when none.
field() { awk -v t="$1" -v n="$2" '$1 == t { print $n; found = 1 } END { if (!found) print (n == 4 ? "" : 0) }' "$state"; }

# record TARGET RUNS SECONDS [MARK]: adds a slice's runs and seconds to the target's line. The state file is
# rewritten under a lock, so campaigns of different targets can run side by side in one build folder.
record() {
    (
        flock 9
        local runs=$(($(field "$1" 2) + $2)) seconds=$(($(field "$1" 3) + $3))
        { grep -v "^$1 " "$state" || true; echo "$1 $runs $seconds${4:+ $4}"; } >"$state.new.$$"
        mv "$state.new.$$" "$state"
    ) 9>"$state.lock"
}

report() {
    local target runs seconds
    printf '%-8s %12s %10s %8s  %s\n' target runs seconds 'exec/s' ''
    for target in "${all_targets[@]}"; do
        runs=$(field "$target" 2) seconds=$(field "$target" 3)
        printf '%-8s %12d %10d %8d  %s\n' "$target" "$runs" "$seconds" $((seconds > 0 ? runs / seconds : 0)) \
            "$(field "$target" 4)"
    done
}

# The runs of a slice: libFuzzer's final count, or when the process was cut short without its final statistics,
# the last progress line's count (an undercount, never an overcount).
slice_runs() {
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$1" | tail -n 1 | grep -o '[0-9]*$' || true)
    [[ -n $runs ]] || runs=$(grep -o '^#[0-9]*' "$1" | tail -n 1 | tr -d '#' || true)
    echo "${runs:-0}"
}

# The target that gets the next slice: not finished, no finding, fewest runs; among equals the slowest so far.
next_target() {
    local target runs seconds
    for target in "$@"; do
        [[ -z $(field "$target" 4) ]] || continue
        runs=$(field "$target" 2) seconds=$(field "$target" 3)
        ((runs < goal)) || continue
        echo "$runs $((seconds > 0 ? runs * 1000 / seconds : 0)) $target"
    done | sort -n -k1,1 -k2,2 | awk 'NR == 1 { print $3 }'
}

fuzz() {
    local target seconds log slice_log status runs started
    while :; do
        [[ ! -e $campaign/stop ]] || { echo "campaign: stopped by $campaign/stop"; break; }
        target=$(next_target "$@")
        [[ -n $target ]] || { echo "campaign: every target has reached $goal runs or has a finding"; break; }
        seconds=$slice_seconds
        if [[ -n $until_epoch ]]; then
            (( $(date +%s) + 60 < until_epoch )) || { echo "campaign: the time given in LUMARET_FUZZ_UNTIL has come"; break; }
            seconds=$((until_epoch - $(date +%s) < seconds ? until_epoch - $(date +%s) : seconds))
        fi
        log=$campaign/$target.log
        slice_log=$campaign/$target.slice.log
        echo "campaign: $(date -u +%H:%M:%S) $target, $(field "$target" 2) runs so far, a slice of up to ${seconds} s"
        started=$SECONDS
        status=0
        "$here/run.sh" "$build_dir" "$target" "$seconds" "$campaign/$target" -- \
            -runs=$((goal - $(field "$target" 2))) >"$slice_log" 2>&1 || status=$?
        runs=$(slice_runs "$slice_log")
        cat "$slice_log" >>"$log"
        if grep -q 'libFuzzer: run interrupted' "$slice_log"; then
            record "$target" "$runs" $((SECONDS - started))
            echo "campaign: the $target slice was interrupted; its runs are counted"
            break
        elif ((status != 0)); then
            record "$target" "$runs" $((SECONDS - started)) finding
            echo "campaign: $target found something (status $status); see $log and $build_dir/fuzz/findings/"
        else
            record "$target" "$runs" $((SECONDS - started))
        fi
    done
    report
}

# Merges the campaign's corpus and the kept one into a new kept corpus: about the fewest inputs that keep every
# feature (libFuzzer's set-cover merge, which keeps fewer than -merge=1).
minimise() {
    local target kept fresh
    for target in "$@"; do
        kept=$here/corpus/$target
        fresh=$campaign/$target.minimised
        rm -rf "$fresh"
        mkdir -p "$fresh" "$kept" "$campaign/$target"
        if ! "$build_dir/fuzz/fuzz_$target" -set_cover_merge=1 -max_len=4096 -timeout=25 -rss_limit_mb=2048 \
            "$fresh" "$kept" "$campaign/$target" >"$campaign/$target.merge.log" 2>&1 || [[ -z $(ls -A "$fresh") ]]; then
            echo "campaign: merging $target failed or kept nothing; see $campaign/$target.merge.log" >&2
            return 1
        fi
        rm -rf "$kept"
        mv "$fresh" "$kept"
        echo "campaign: $target: $(ls "$kept" | wc -l) inputs, $(du -sk "$kept" | cut -f1) KiB in $kept"
    done
}

mode=fuzz
case ${1:-} in
  --report) report; exit 0 ;;
  --minimise) mode=minimise; shift ;;
esac
[[ $# -gt 0 ]] || set -- "${all_targets[@]}"
"$mode" "$@"
