#!/usr/bin/env bash
# lumaret-capture stopped while it encodes a video: SIGTERM, SIGINT and SIGHUP (a closed terminal) end it with
# status 143, 130 and 129 and one line, the encoder is gone and no file is left that looks like a video. An encoder killed under the tool is
# told in one line as "ended by signal 9", again without a file.
source "$(dirname "$0")/lib/capture.sh"
capture_begin "$@"
command -v ffmpeg >/dev/null || fail "ffmpeg is needed (Debian package ffmpeg)"

SHOW="$WORK/show"
make_run_folder "$SHOW" long.xml

# Starts a capture of the 60 s script into $1/v.mp4 and waits (at most 60 s) until its encoder runs and has
# been given frames; sets CAPTURE_PID and ENCODER_PID.
start_capture() {
    local dir=$1 deadline=$((SECONDS + 60))
    mkdir -p "$dir"
    (cd "$SHOW" && exec "$BIN/lumaret-capture" --size 64x48 --fps 30 --video "$dir/v.mp4" \
        >"$dir/out.txt" 2>"$dir/err.txt") &
    CAPTURE_PID=$!
    ENCODER_PID=
    while ((SECONDS < deadline)); do
        ENCODER_PID=$(pgrep -P "$CAPTURE_PID" ffmpeg | head -n 1)
        [[ -n $ENCODER_PID ]] && break
        kill -0 "$CAPTURE_PID" 2>/dev/null || fail "$dir: the capture ended early: $(cat "$dir/err.txt")"
        sleep 0.1
    done
    [[ -n $ENCODER_PID ]] || fail "$dir: no encoder started within 60 s"
    # The encoder writes the partial file's header once it has frames, however long the first ones took.
    deadline=$((SECONDS + 10))
    until [[ -n $(find "$dir" -name 'v.partial-*.mp4' -size +0 2>/dev/null) ]]; do
        ((SECONDS < deadline)) || fail "$dir: the encoder wrote nothing into a partial file within 10 s: $(ls "$dir")"
        kill -0 "$CAPTURE_PID" 2>/dev/null || fail "$dir: the capture ended early: $(cat "$dir/err.txt")"
        sleep 0.1
    done
}

# Checks what a stopped capture in $1 left: exit status $2 (already waited for), the one line $3 on standard
# error besides what the tool says before it renders (the checker's findings, the music's warning), no
# encoder and no video file.
expect_left() {
    local dir=$1 status=$2 line=$3
    local lines
    lines=$(grep "^lumaret-capture: " "$dir/err.txt" | grep -vc "lumaret-check finds\|: warning: ")
    [[ $lines == 1 ]] || fail "$dir: $lines lines of the tool, expected one: $(cat "$dir/err.txt")"
    grep -qF -- "$line" "$dir/err.txt" || fail "$dir: no \"$line\": $(cat "$dir/err.txt")"
    kill -0 "$ENCODER_PID" 2>/dev/null && fail "$dir: the encoder still runs"
    local left
    left=$(find "$dir" -name '*.mp4' | tr '\n' ' ')
    [[ -z $left ]] || fail "$dir: files left: $left"
}

for case in "TERM 143" "INT 130" "HUP 129"; do
    read -r signal expected <<<"$case"
    dir="$WORK/$signal"
    start_capture "$dir"
    kill "-$signal" "$CAPTURE_PID"
    wait "$CAPTURE_PID"
    status=$?
    [[ $status == "$expected" ]] || fail "SIG$signal: exit status $status, expected $expected: $(cat "$dir/err.txt")"
    expect_left "$dir" "$status" "lumaret-capture: stopped by SIG$signal: $dir/v.mp4 was not written"
    pass "SIG$signal: status $status, one line, no encoder and no file left"
done

dir="$WORK/killed-encoder"
start_capture "$dir"
kill -KILL "$ENCODER_PID"
wait "$CAPTURE_PID"
status=$?
[[ $status == 1 ]] || fail "killed encoder: exit status $status, expected 1: $(cat "$dir/err.txt")"
expect_left "$dir" "$status" "ended by signal 9) while encoding $dir/v.mp4"
pass "killed encoder: status 1, \"$(grep "ended by signal" "$dir/err.txt")\""
