#!/usr/bin/env bash
# Runs one fuzz target over its seeds for a while.
#   tests/fuzz/run.sh BUILD_DIR TARGET SECONDS [WORK_CORPUS] [-- extra libFuzzer flags]
# TARGET is config, font, image, sound, builtins or es3. Seeds: tests/fuzz/corpus/TARGET (the kept corpus), tests/fuzz/seeds/TARGET,
# tests/data/hostile/TARGET (the regression cases), the matching files of tests/data and of the shipped bin/data.
# New inputs go to WORK_CORPUS (a fresh scratch folder when not given). Findings are written to BUILD_DIR/fuzz/findings/. Exit status: libFuzzer's (0 when
# nothing was found).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd) target=$2 seconds=$3
shift 3
work=""
if [[ $# -gt 0 && $1 != "--" ]]; then work=$1; shift; fi
[[ $# -gt 0 && $1 == "--" ]] && shift

binary=$build_dir/fuzz/fuzz_$target
[[ -x $binary ]] || { echo "run.sh: $binary is not built (cmake --build $build_dir --target fuzz)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
seeds=$scratch/seeds
mkdir -p "$seeds"
copy_seeds() { for file in "$@"; do [[ -f $file ]] && cp "$file" "$seeds/$(basename "$(dirname "$file")")_$(basename "$file")"; done; return 0; }
shopt -s nullglob
case $target in
  config) copy_seeds "$root"/bin/data/config.xml "$root"/bin/data/*.xml.inc ;;
  font) copy_seeds "$root"/tests/data/type/*.vec "$root"/bin/data/fonts/*.vec ;;
  image) copy_seeds "$root"/tests/data/map/*.vec "$root"/bin/data/images/*.vec ;;
  sound) copy_seeds "$root"/tests/data/check/base/data/audio/*.wav ;;
  builtins | es3) copy_seeds "$root"/bin/data/shaders/*.{vert,frag} "$root"/tests/data/pipeline/shaders/*.{vert,frag} \
      "$root"/tests/web/fixtures/*.{vert,frag} ;;
  *) echo "run.sh: unknown target '$target'" >&2; exit 2 ;;
esac
corpora=("$seeds")
for dir in "$here/corpus/$target" "$here/seeds/$target" "$root/tests/data/hostile/$target"; do
  [[ -d $dir ]] && corpora+=("$dir")
done

# Absolute paths only: the configuration target works in a folder of its own.
if [[ -z $work ]]; then work=$scratch/work; fi
mkdir -p "$work" "$build_dir/fuzz/findings"
work=$(cd "$work" && pwd)

# Every limit is explicit so a run here means the same as a run anywhere: one input of up to 4 KiB may take 25 s (a margin for a machine shared with builds) and 2 GiB.
"$binary" -dict="$here/$target.dict" -max_total_time="$seconds" -max_len=4096 -timeout=25 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build_dir/fuzz/findings/${target}-" "$@" "$work" "${corpora[@]}"
