# Shared steps of the end-to-end tests: a virtual X display, a data folder with a short script, the real
# lumaret program driven with xdotool, and screenshots read back as pixels. Sourced by tests/e2e/*.sh, which
# are run as `bash <script> <bin folder>`. Every wait is bounded; a test that fails prints why and the
# program's output.

set -uo pipefail

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A script may ask for another screen by setting E2E_SCREEN_W and E2E_SCREEN_H before sourcing this.
SCREEN_W=${E2E_SCREEN_W:-1280}
SCREEN_H=${E2E_SCREEN_H:-1024}

# Re-runs the calling script inside its own Xvfb (1280x1024 unless asked otherwise, 24 bits), unless it already is
# in one.
# The first display number tried is random, so that tests run side by side rarely race for the same one.
e2e_use_virtual_display() {
    if [[ -z "${LUMARET_E2E_IN_XVFB:-}" ]]; then
        local first=$((100 + RANDOM % 800))
        LUMARET_E2E_IN_XVFB=1 exec timeout 300 xvfb-run -a -n "$first" -s "-screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp" \
            bash "$0" "$@"
    fi
}

# Sets BIN (the programs) and WORK (a scratch folder removed at exit, with any lumaret still running killed).
e2e_begin() {
    BIN=$(cd "${1:?usage: $0 <bin folder>}" && pwd)
    [[ -x "$BIN/lumaret" ]] || { echo "FAIL: no lumaret program in $BIN"; exit 1; }
    WORK=$(mktemp -d /tmp/lumaret-e2e.XXXXXX)
    LUMARET_PID=
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    if [[ -n "${LUMARET_PID:-}" ]] && kill -0 "$LUMARET_PID" 2>/dev/null; then kill -KILL "$LUMARET_PID" 2>/dev/null; fi
    rm -rf "$WORK"
}

fail() {
    echo "FAIL: $*"
    for f in "$WORK"/*/out.txt "$WORK"/*/err.txt; do
        [[ -f "$f" ]] && { echo "--- $f"; tail -n 30 "$f"; }
    done
    exit 1
}

pass() { echo "ok: $*"; }

# Writes a data folder at $1 with the shipped font and shaders and a script of $2 seconds: one scene with a
# red "HH" in the middle of the stage (stage 960x720, centre 480,360). $3, if given, is the audioFilename.
# The ground is black (no background light, no noise) and the border grey 0.1 (grey level 25).
write_show_data() {
    local dir=$1 seconds=$2 audio=${3:-audio/none.mp3}
    mkdir -p "$dir/data"
    cp -r "$BIN/data/shaders" "$dir/data/shaders" || fail "no shaders in $BIN/data/shaders"
    cp -r "$BIN/data/fonts" "$dir/data/fonts" || fail "no font in $BIN/data/fonts"
    cat > "$dir/data/config.xml" <<XML
<scenes>
  <scene name="e2e" startTime="0" length="$seconds">
    <object type="text" startTime="0" endTime="$seconds" text="HH" posX="480" posY="360" size="15" colour="red" align="middleMiddle"/>
  </scene>
</scenes>
<appSettings>
  <misc audioFilename="$audio" backgroundBrightness="0" backgroundNoiseBrightness="0" borderBrightness="0.1"/>
</appSettings>
XML
}

# Starts lumaret in folder $1 (its working directory), output to $1/out.txt and $1/err.txt.
start_lumaret() {
    local dir=$1
    shift
    (cd "$dir" && exec "$BIN/lumaret" "$@" >"$dir/out.txt" 2>"$dir/err.txt") &
    LUMARET_PID=$!
}

# Waits up to $2 seconds for the process $1 (a child of this shell) to end and sets EXIT_STATUS to its exit
# status, or to "timeout" after killing it. (Not for use inside $(...): a subshell cannot wait for it.)
wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            EXIT_STATUS=timeout
            return
        fi
        sleep 0.1
    done
    wait "$pid"
    EXIT_STATUS=$?
}

# The start-up dialog's window id, waiting up to 20 s for it; empty when it never came.
find_dialog() {
    timeout 20 xdotool search --sync --name '^Vesmar Demo Launcher$' 2>/dev/null | head -n 1
}

focus_window() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "could not focus window $1"
}

# Sets WIN_X, WIN_Y, WIN_W, WIN_H from the geometry of window $1.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/WIN_\1=/p')"
    WIN_W=$WIN_WIDTH
    WIN_H=$WIN_HEIGHT
}

# Clicks in dialog $1 at dialog units ($2, $3): the dialog is 130 by 110 units.
click_dialog_units() {
    window_geometry "$1"
    local px=$(($2 * WIN_W / 130)) py=$(($3 * WIN_H / 110))
    xdotool mousemove --window "$1" "$px" "$py" click 1
}

# Lists the top-level windows as "id WxH+X+Y" lines.
top_level_windows() {
    xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\) .*/\1 \2/p'
}

# The id of a top-level window of $1 by $2 pixels, or nothing.
window_of_size() {
    top_level_windows | awk -v size="$1x$2" 'index($2, size "+") == 1 { print $1; exit }'
}

# Waits up to $3 seconds (real time, however slow the machine) for a top-level window of $1 by $2 pixels
# while lumaret runs; prints its id, or nothing.
wait_for_window_of_size() {
    local deadline=$((SECONDS + $3)) id
    while ((SECONDS < deadline)); do
        id=$(window_of_size "$1" "$2")
        if [[ -n "$id" ]]; then
            echo "$id"
            return
        fi
        kill -0 "${LUMARET_PID:-0}" 2>/dev/null || return
        sleep 0.1
    done
}

# Screenshot of the whole screen into $1 (PNG).
screenshot() {
    timeout 20 import -window root "$1" 2>/dev/null || fail "could not take a screenshot"
}

# Takes screenshots into $1 until the test $3 passes on one, for at most $2 seconds and while lumaret runs: the
# test is called as `$3 <screenshot> $4...` and sets SEEN to what it found, for the caller's failure message. So a
# check judges the frame that the program drew, however long that took. At least one screenshot is judged, even
# when the bound has passed by the first look (a short bound on a busy machine). False when the test never passed.
wait_for_screen() {
    local shot=$1 deadline=$((SECONDS + $2)) test=$3
    shift 3
    SEEN="nothing (lumaret was not running)"
    while kill -0 "$LUMARET_PID" 2>/dev/null; do
        screenshot "$shot"
        "$test" "$shot" "$@" && return 0
        ((SECONDS < deadline)) || break
        sleep 0.2
    done
    return 1
}

# Pixel figures of a region of a screenshot: region_stats <png> <x> <y> <w> <h>; prints key=value lines
# (see pixels.py).
region_stats() {
    python3 "$E2E_LIB/pixels.py" "$@"
}

# Reads one key of region_stats' output.
stat_of() { sed -n "s/^$1=//p"; }

# Starts lumaret in $1, answers its dialog and waits for the show's window: $2 is "window" (the check box
# unmarked, then Enter) or "fullscreen" (Enter at once); further arguments go to lumaret. Sets SHOW_WINDOW to the
# window's id and SHOW_STARTED to the time (seconds since the epoch, fractional) when it appeared.
start_show() {
    local dir=$1 mode=$2 w=960 h=720
    shift 2
    start_lumaret "$dir" "$@"
    local dialog
    dialog=$(find_dialog)
    [[ -n "$dialog" ]] || fail "the dialog did not appear"
    focus_window "$dialog"
    if [[ $mode == window ]]; then
        click_dialog_units "$dialog" 45 80  # the check box: units 40..90 by 75..85
    else
        w=$SCREEN_W
        h=$SCREEN_H
    fi
    xdotool key Return
    SHOW_WINDOW=$(wait_for_window_of_size "$w" "$h" 30)
    SHOW_STARTED=$(date +%s.%N)
    [[ -n "$SHOW_WINDOW" ]] || fail "no ${w}x$h window appeared; windows: $(top_level_windows | tr '\n' ' ')"
}

# Seconds since $1 (a `date +%s.%N` value), with one decimal.
seconds_since() { awk -v t0="$1" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.1f", t1 - t0 }'; }

# Whether the number $1 lies in [$2, $3].
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# Writes a WAV file $1 of $2 seconds of a quiet tone (44.1 kHz, stereo, 16 bits).
write_wav() {
    mkdir -p "$(dirname "$1")"
    python3 - "$1" "$2" <<'PY'
import math, struct, sys, wave
path, seconds = sys.argv[1], float(sys.argv[2])
rate = 44100
with wave.open(path, "wb") as w:
    w.setnchannels(2)
    w.setsampwidth(2)
    w.setframerate(rate)
    frames = bytearray()
    for i in range(int(seconds * rate)):
        v = int(3000 * math.sin(2 * math.pi * 440 * i / rate))
        frames += struct.pack("<hh", v, v)
    w.writeframes(bytes(frames))
PY
}

# Waits up to $3 seconds for the file $1 to contain the text $2; false when it never does.
wait_for_output() {
    local deadline=$((SECONDS + $3))
    until grep -qF "$2" "$1" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The three lines every complete run logs.
expect_run_log() {
    local out=$1
    for line in "Loading shaders.." "Loading settings.." "OF app is being terminated!"; do
        grep -qF "$line" "$out" || fail "the output lacks \"$line\""
    done
}

# Whether the region ($2, $3, $4 by $5) of screenshot $1 shows at least 200 red pixels (wait_for_screen's test).
red_strokes_in() {
    local stats
    stats=$(region_stats "$1" "$2" "$3" "$4" "$5")
    SEEN=$(stat_of red <<<"$stats")
    ((SEEN >= 200)) && return
    SEEN="$SEEN ($(tr '\n' ' ' <<<"$stats"))"
    return 1
}

# Takes screenshots into $1 until the region ($2, $3, $4 by $5) shows the red strokes of the script's "HH"
# (the first frames may still be loading on a slow machine), for at most 30 s and while lumaret runs; fails
# when they never show. $6 names the case.
expect_red_strokes() {
    wait_for_screen "$1" 30 red_strokes_in "$2" "$3" "$4" "$5" ||
        fail "$6: only $SEEN red pixels where the script draws"
    pass "$6: $SEEN red pixels where the script draws"
}

# Whether a screenshot region is dark (nothing drawn, no background light): max channel below 40. Sets SEEN to the
# region's figures when it is not (wait_for_screen's test): region_is_dark <png> <x> <y> <w> <h>.
region_is_dark() {
    local stats
    stats=$(region_stats "$1" "$2" "$3" "$4" "$5")
    SEEN=$(tr '\n' ' ' <<<"$stats")
    for c in r g b; do
        (($(stat_of "max_$c" <<<"$stats") < 40)) || return 1
    done
}

# Checks that a screenshot region is dark, as region_is_dark; $6 names the case.
expect_dark() {
    region_is_dark "$1" "$2" "$3" "$4" "$5" || fail "$6: not dark ($SEEN)"
    pass "$6: dark"
}

# Checks what SDL's file-writing sound driver wrote to $1 (raw 32-bit float stereo, 44.1 kHz) against the music
# file $2 (lib/audio_match.py): the music, at one lag of at most 100 ms all through; and, the show having ended at
# its script's end ($3 seconds), that the device had played the script through by then and not much more (what
# it was handed ahead, and what it wrote while the program shut down). Sets MUSIC_LAG_MS and MUSIC_PLAYED (seconds).
expect_music_written() {
    local written=$1 music=$2 seconds=$3 python=/usr/bin/python3 match
    [[ -x $python ]] || python=python3  # Debian's, which has numpy, even when another comes first on the PATH
    match=$($python "$E2E_LIB/audio_match.py" "$written" "$music" 44100) || fail "$match"
    echo "$match"
    MUSIC_LAG_MS=$(sed -n 's/.*lag_ms=\([-0-9.]*\).*/\1/p' <<<"$match")
    within "$MUSIC_LAG_MS" 0 100 || fail "the music starts ${MUSIC_LAG_MS} ms into what was written"
    MUSIC_PLAYED=$(awk -v m="$match" -v l="$MUSIC_LAG_MS" 'BEGIN { sub(/.*seconds=/, "", m); printf "%.3f", m - l / 1000 }')
    within "$MUSIC_PLAYED" "$(awk -v s="$seconds" 'BEGIN { print s - 0.05 }')" "$(awk -v s="$seconds" 'BEGIN { print s + 1 }')" ||
        fail "the device played ${MUSIC_PLAYED} s of the music by the end of a ${seconds} s script"
}
