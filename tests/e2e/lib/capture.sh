# Shared steps of the capture tests: a scratch folder, data folders built from the shipped font and shaders
# and a fixture script, and per-frame brightness figures of captured PNG files. Sourced by
# tests/e2e/capture_*.sh and show_*.sh, which are run as `bash <script> <bin folder>`.

set -uo pipefail

CAPTURE_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
FIXTURES=$(cd "$CAPTURE_LIB/../../data/show" && pwd)

# Sets BIN (the programs) and WORK (a scratch folder removed at exit).
capture_begin() {
    BIN=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
    [[ -x "$BIN/lumaret-capture" ]] || { echo "FAIL: no lumaret-capture program in $BIN"; exit 1; }
    WORK=$(mktemp -d /tmp/lumaret-capture-test.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT
}

fail() {
    echo "FAIL: $*"
    exit 1
}

pass() { echo "ok: $*"; }

# A run folder $1 whose data/ holds the shipped font and shaders and the fixture script $2 as config.xml.
make_run_folder() {
    local dir=$1 script=$2
    mkdir -p "$dir/data"
    cp -r "$BIN/data/shaders" "$BIN/data/fonts" "$dir/data/" || fail "no shaders or font in $BIN/data"
    cp "$FIXTURES/$script" "$dir/data/config.xml" || fail "no fixture $script"
}

# Number of files in folder $1 (0 when it does not exist).
count_files() {
    if [[ -d "$1" ]]; then find "$1" -maxdepth 1 -type f | wc -l; else echo 0; fi
}

# Brightness figures of PNG files: one line per file, "<file> <brightest channel value> <lit pixels>", where a
# lit pixel has a channel of at least 60 (the dark ground with its grain stays below 20).
brightness() {
    python3 "$CAPTURE_LIB/brightness.py" "$@"
}
