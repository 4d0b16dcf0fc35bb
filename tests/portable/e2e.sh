#!/usr/bin/env bash
# The portable Linux archive in a Debian root that holds only a Mesa GL stack and libX11 (scripts/test-portable
# makes one per release), its programs started inside the root, with Xvfb and xdotool outside it:
#   1. every program tells the archive's version, and asks the machine for no library the root lacks;
#   2. lumaret-check finds nothing in the shipped show, and reads its music ("nothing to report", the music's
#      length);
#   3. lumaret-capture renders a still of the shipped show equal to the one of docs/stills (pixel for pixel with
#      the Mesa those were rendered with; within the rasteriser's differences with another, see same_pixels.py),
#      and ends with status 0 (GL ended before the process exits: Debian 11's Mesa aborted the tool at exit);
#   4. "Fullscreen?" unmarked and Enter: a 960x720 window shows the fixture's red strokes where the script draws
#      them, the music goes out through SDL (its file-writing driver) in step, and the show ends by itself with
#      status 0 and "OF app is being terminated!"; Escape in the dialog ends lumaret with status 0;
#   5. lumaret-preview plays a show of coloured scenes in its window, and Q ends it with status 0.
# Usage (as root): bash tests/portable/e2e.sh <root folder> <unpacked archive folder>
source "$(dirname "$0")/../e2e/lib/common.sh"
source "$(dirname "$0")/../e2e/lib/preview.sh"
e2e_use_virtual_display "$@"
project=$(cd "$(dirname "$0")/../.." && pwd)
source "$project/scripts/lib/debian-root.bash"

ROOT=$(cd "${1:?usage: $0 <root folder> <archive folder>}" && pwd)
RELEASE=$(cd "${2:?usage: $0 <root folder> <archive folder>}" && pwd)
[[ -x "$RELEASE/lumaret" && -x "$RELEASE/lumaret-capture" ]] || { echo "FAIL: no programs in $RELEASE"; exit 1; }
release_name=$(. "$ROOT/etc/os-release" && echo "$PRETTY_NAME")
echo "in $release_name"
BIN=$RELEASE  # the shared helpers copy the font and shaders from $BIN/data
WORK=$(mktemp -d /tmp/lumaret-portable-e2e.XXXXXX)
LUMARET_PID=
# Each program runs in a process group of its own, so that a run that has to be stopped goes whole.
set -m
trap '[[ -n $LUMARET_PID ]] && kill -KILL -- -"$LUMARET_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
cp "${XAUTHORITY:-/dev/null}" "$WORK/Xauthority" 2>/dev/null || true

# Runs a command line inside the root from the folder $1 of $WORK (seen there as /work), the archive as
# /lumaret; DISPLAY is this display.
in_test_root() {
    local dir=$1
    shift
    debian_root_in "$ROOT" "$WORK=/work" "$RELEASE=/lumaret" -- env DISPLAY="${DISPLAY:-}" XAUTHORITY=/work/Xauthority \
        bash -c "cd '/work/$dir' && $*"
}

# 1. The versions, and the libraries the programs ask for.
version=$(sed -n 's/^Version \([^ ]*\) .*/\1/p' "$RELEASE/README.txt")
mkdir -p "$WORK/version"
for program in lumaret lumaret-capture lumaret-preview lumaret-check; do
    said=$(in_test_root version "/lumaret/$program --version")
    [[ $said == "$program $version" ]] || fail "$program --version said \"$said\", not \"$program $version\""
    missing=$(in_test_root version "ldd /lumaret/$program" | grep "not found")
    [[ -z $missing ]] || fail "$program needs libraries that $release_name lacks: $missing"
done
pass "the four programs tell version $version and find every library they need"

# 2. The checker on the shipped show.
mkdir -p "$WORK/check"
in_test_root check "cd /lumaret && ./lumaret-check" >"$WORK/check/out.txt" 2>"$WORK/check/err.txt"
status=$?
[[ $status == 0 ]] || fail "lumaret-check on the shipped show: status $status, expected 0"
# The music's length in the line says it was read (a music file that cannot be read is a finding).
grep -qE 'music "audio/music.mp3" \([0-9]+ s\): nothing to report$' "$WORK/check/out.txt" ||
    fail "lumaret-check did not say the music's length and \"nothing to report\": $(head -n 3 "$WORK/check/out.txt")"
pass "lumaret-check: $(tail -n 1 "$WORK/check/out.txt")"

# 3. A still of the shipped show, as tools/show/render_stills.sh renders those of docs/stills.
mkdir -p "$WORK/still"
in_test_root still "cd /lumaret && ./lumaret-capture --fps 1 --still 57 /work/still/europe.png" \
    >"$WORK/still/out.txt" 2>"$WORK/still/err.txt"
status=$?
[[ $status == 0 ]] || fail "lumaret-capture --still: status $status, expected 0 ($(tail -n 2 "$WORK/still/err.txt"))"
[[ -s $WORK/still/europe.png ]] || fail "lumaret-capture wrote no still"
cp "$WORK/still/europe.png" "${LUMARET_PORTABLE_STILL:-/dev/null}" 2>/dev/null || true
same=$(python3 "$project/tests/portable/same_pixels.py" "$WORK/still/europe.png" "$project/docs/stills/europe.png") ||
    fail "the still is not the one of docs/stills/europe.png: $same"
pass "lumaret-capture: a still of docs/stills/europe.png ($same), status 0"

# 4. The show in a window with its music, which SDL's file-writing driver takes (the root has no sound server), and
#    Escape in the dialog.
# The shared helpers' starter, inside the root: $1 is a folder of $WORK; ROOT_ENV is set before lumaret starts.
start_lumaret() {
    in_test_root "${1#"$WORK"/}" "${ROOT_ENV:-} exec /lumaret/lumaret" >"$1/out.txt" 2>"$1/err.txt" &
    LUMARET_PID=$!
}
seconds=8
write_show_data "$WORK/window" $seconds audio/music.mp3
mkdir -p "$WORK/window/data/audio" && cp "$RELEASE/data/audio/music.mp3" "$WORK/window/data/audio/"
ROOT_ENV="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=written.raw" start_show "$WORK/window" window
window_geometry "$SHOW_WINDOW"
# The red "HH" of size 15 around the stage's centre.
expect_red_strokes "$WORK/window/shot.png" $((WIN_X + 330)) $((WIN_Y + 260)) 300 200 "red strokes in the window"
expect_dark "$WORK/window/shot.png" $((WIN_X + 20)) $((WIN_Y + 20)) 200 150 "top-left corner"
cp "$WORK/window/shot.png" "${LUMARET_PORTABLE_SHOT:-/dev/null}" 2>/dev/null || true
wait_exit "$LUMARET_PID" 90
LUMARET_PID=
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "the windowed run: exit status $EXIT_STATUS, expected 0"
within "$elapsed" $((seconds - 1)) 90 || fail "the run ended ${elapsed} s after the window appeared, not at the script's end"
expect_run_log "$WORK/window/out.txt"
! grep -q "plays without sound" "$WORK/window/out.txt" || fail "the music did not reach SDL's file-writing driver"
expect_music_written "$WORK/window/written.raw" "$WORK/window/data/audio/music.mp3" "$seconds"
pass "the show ended by itself with status 0 after ${elapsed} s, with its log lines and ${MUSIC_PLAYED} s of its" \
    "music (lag ${MUSIC_LAG_MS} ms)"

# Sends the key $1 to the window that has the focus: the program must end with status 0 within 30 s ($2 names
# the case).
expect_key_ends_run() {
    xdotool key "$1"
    wait_exit "$LUMARET_PID" 30
    LUMARET_PID=
    [[ $EXIT_STATUS == 0 ]] || fail "$2: exit status $EXIT_STATUS, expected 0"
    pass "$2 ends the program with status 0"
}
write_show_data "$WORK/escape" 5
start_lumaret "$WORK/escape"
dialog=$(find_dialog)
[[ -n "$dialog" ]] || fail "the dialog did not appear"
focus_window "$dialog"
expect_key_ends_run Escape "Escape in the dialog"

# 5. The preview plays a show of coloured scenes (red, green, blue, a second each) in its window; Q ends it.
write_preview_show "$WORK/preview"
in_test_root preview "exec /lumaret/lumaret-preview ." >"$WORK/preview/out.txt" 2>"$WORK/preview/err.txt" &
LUMARET_PID=$!
PREVIEW_WINDOW=$(timeout 30 xdotool search --sync --name '^lumaret-preview$' 2>/dev/null | head -n 1)
[[ -n "$PREVIEW_WINDOW" ]] || fail "the preview's window did not appear"
focus_window "$PREVIEW_WINDOW"
window_geometry "$PREVIEW_WINDOW"
expect_hh_colour "$WORK/preview/shot.png" green 20 "lumaret-preview plays the show's second scene in its window"
expect_key_ends_run q "Q in lumaret-preview"
echo "all passed in $release_name"
