#!/usr/bin/env bash
# The Windows release under Wine, in its own Xvfb, driven with xdotool like the Linux end-to-end tests:
#   1. Escape in the start-up dialog ends lumaret.exe with status 0 and no GL window;
#   2. "Fullscreen?" unmarked and Enter: a 960x720 window shows the fixture's red and cyan strokes where the
#      script draws them, and the show ends by itself with status 0 and "OF app is being terminated!";
#   3. Enter at once, on a 1920x1080 screen: the show covers the whole screen with its 4:3 picture at 1440x1080
#      between the border's grey bars, and Escape ends it with status 0 and its log line; Alt+F4 does too;
#   4. lumaret-check.exe finds nothing in the shipped show, and names the line of a colour it does not know, also
#      when started from another folder with that show beside it (in a folder with a non-ASCII name);
#   5. the shipped music under a 12 s script, played through SDL's file-writing driver: what it wrote is the music,
#      and the show ends by itself at the script's end with status 0;
#   6. that driver writing into a pipe that stops being read (its audio thread blocked): the show runs on past the
#      stop, and Escape, and the end of a short script, each end lumaret.exe within a second with status 0;
#   7. given the window's frame probe (window_frame_probe.exe of the build): each frame draws the clock read in its
#      own step, and the pacer holds the rhythm (tests/e2e/lib/frame_order.sh).
# Usage: bash tests/windows/e2e.sh <release folder> [<window_frame_probe.exe>]
# (the release folder is the unpacked zip: lumaret.exe, lumaret-check.exe, data/).
# Wine's prefix is $WINEPREFIX (scripts/test-windows sets it); Wine has no sound device here, so the show
# plays on the silent clock, except in 5.
source "$(dirname "$0")/../e2e/lib/common.sh"
source "$(dirname "$0")/../e2e/lib/blocked_device.sh"
source "$(dirname "$0")/../e2e/lib/frame_order.sh"
# A party's projector: full HD, wider than the 4:3 picture.
SCREEN_W=1920
SCREEN_H=1080
e2e_use_virtual_display "$@"

RELEASE=$(cd "${1:?usage: $0 <release folder>}" && pwd)
[[ -f "$RELEASE/lumaret.exe" && -f "$RELEASE/lumaret-check.exe" ]] || { echo "FAIL: no programs in $RELEASE"; exit 1; }
BIN=$RELEASE  # the shared helpers copy the font and shaders from $BIN/data
WORK=$(mktemp -d /tmp/lumaret-windows-e2e.XXXXXX)
LUMARET_PID=
trap 'e2e_cleanup_reader; e2e_cleanup; wineserver -k 2>/dev/null' EXIT
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# The fixture: red "HH" left of the stage's centre, cyan "HH" right of it, for $2 seconds, no music.
write_fixture() {
    local dir=$1 seconds=$2
    write_show_data "$dir" "$seconds"
    cat >"$dir/data/config.xml" <<XML
<scenes>
  <scene name="windows" startTime="0" length="$seconds">
    <object type="text" startTime="0" endTime="$seconds" text="HH" posX="260" posY="360" size="12" colour="red" align="middleMiddle"/>
    <object type="text" startTime="0" endTime="$seconds" text="HH" posX="700" posY="360" size="12" colour="cyan" align="middleMiddle"/>
  </scene>
</scenes>
<appSettings>
  <misc audioFilename="audio/none.mp3" backgroundBrightness="0" backgroundNoiseBrightness="0" borderBrightness="0.1"/>
</appSettings>
XML
}

start_windows_lumaret() {
    local dir=$1
    (cd "$dir" && exec wine "$RELEASE/lumaret.exe" >"$dir/out.txt" 2>"$dir/err.txt") &
    LUMARET_PID=$!
}

# The dialog's window once it is shown, waiting up to 60 s (Wine's first start in a prefix is slow). Wine names
# the X window before it maps it, and an unmapped window cannot take the focus.
find_windows_dialog() {
    timeout 60 xdotool search --sync --onlyvisible --name '^Vesmar Demo Launcher$' 2>/dev/null | head -n 1
}

# Starts lumaret.exe in folder $1 and gives its dialog the focus ($dialog).
open_windows_dialog() {
    start_windows_lumaret "$1"
    dialog=$(find_windows_dialog)
    [[ -n "$dialog" ]] || fail "the dialog did not appear"
    focus_window "$dialog"
}

# 1. Escape in the dialog.
dir="$WORK/escape"
write_fixture "$dir" 5
open_windows_dialog "$dir"
xdotool key Escape
wait_exit "$LUMARET_PID" 30
[[ $EXIT_STATUS == 0 ]] || fail "Escape in the dialog: exit status $EXIT_STATUS, expected 0"
[[ -z "$(window_of_size 960 720)" ]] || fail "Escape in the dialog: a 960x720 window appeared"
! grep -qF "Loading shaders" "$dir/out.txt" || fail "Escape in the dialog: the show was set up"
pass "Escape in the dialog ends with status 0 and no GL window"

# 2. A windowed run to its end.
dir="$WORK/window"
seconds=8
write_fixture "$dir" $seconds
open_windows_dialog "$dir"
click_dialog_units "$dialog" 45 80  # the check box: units 40..90 by 75..85
xdotool key Return
SHOW_WINDOW=$(wait_for_window_of_size 960 720 60)
SHOW_STARTED=$(date +%s.%N)
[[ -n "$SHOW_WINDOW" ]] || fail "no 960x720 window appeared; windows: $(top_level_windows | tr '\n' ' ')"
window_geometry "$SHOW_WINDOW"
pass "a 960x720 window appeared at $WIN_X,$WIN_Y"

# Red "HH" of size 12 around 260,360 spans about 105..415 by 275..445; the cyan one around 700,360.
expect_red_strokes "$dir/shot.png" $((WIN_X + 110)) $((WIN_Y + 280)) 300 160 "red strokes"
stats=$(region_stats "$dir/shot.png" $((WIN_X + 550)) $((WIN_Y + 280)) 300 160)
cyan_g=$(stat_of max_g <<<"$stats")
cyan_b=$(stat_of max_b <<<"$stats")
cyan_red_mean=$(stat_of mean_r <<<"$stats")
cyan_green_mean=$(stat_of mean_g <<<"$stats")
((cyan_g >= 150 && cyan_b >= 150)) || fail "cyan strokes: too dim ($(tr '\n' ' ' <<<"$stats"))"
awk -v r="$cyan_red_mean" -v g="$cyan_green_mean" 'BEGIN { exit !(g > 2 * r) }' ||
    fail "cyan strokes: not cyan ($(tr '\n' ' ' <<<"$stats"))"
pass "cyan strokes: green and blue up to $cyan_g and $cyan_b, red mean $cyan_red_mean against green mean $cyan_green_mean"
expect_dark "$dir/shot.png" $((WIN_X + 20)) $((WIN_Y + 20)) 200 150 "top-left corner"
cp "$dir/shot.png" "${LUMARET_WINDOWS_SHOT:-/dev/null}" 2>/dev/null || true

wait_exit "$LUMARET_PID" 90
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "the windowed run: exit status $EXIT_STATUS, expected 0"
within "$elapsed" $((seconds - 1)) 90 || fail "the run ended ${elapsed} s after the window appeared, not at the script's end"
expect_run_log "$dir/out.txt"
pass "the show ended by itself with status 0 after ${elapsed} s, with its log lines"

# 3. Full screen, ended with Escape, then with Alt+F4.
start_fullscreen() {
    write_fixture "$1" 60
    open_windows_dialog "$1"
    xdotool key Return
    SHOW_WINDOW=$(wait_for_shown_full_screen 60)
    [[ -n "$SHOW_WINDOW" ]] || fail "no full-screen window appeared; windows: $(top_level_windows | tr '\n' ' ')"
}
# The id of a mapped top-level window as large as the screen, waiting up to $1 seconds while lumaret runs: a
# finished run leaves Wine's unmapped windows of that size behind.
wait_for_shown_full_screen() {
    local deadline=$((SECONDS + $1)) id
    while ((SECONDS < deadline)) && kill -0 "$LUMARET_PID" 2>/dev/null; do
        for id in $(top_level_windows | awk -v size="${SCREEN_W}x${SCREEN_H}+" 'index($2, size) == 1 { print $1 }'); do
            xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && { echo "$id"; return; }
        done
        sleep 0.1
    done
}
# The key combination $2 ends the show of folder $1 with status 0 (Escape with the show's log line; Alt+F4 closes
# the window, which ends the process at once, as on Linux).
expect_key_ends_show() {
    local pressed
    focus_window "$SHOW_WINDOW"
    pressed=$(date +%s.%N)
    xdotool key "$2"
    wait_exit "$LUMARET_PID" 30
    [[ $EXIT_STATUS == 0 ]] || fail "$2 during the show: exit status $EXIT_STATUS, expected 0"
    if [[ $2 == Escape ]]; then
        grep -qF "OF app is being terminated!" "$1/out.txt" || fail "$2 during the show: no \"OF app is being terminated!\""
    fi
    pass "full screen: $2 ends the show with status 0, $(seconds_since "$pressed") s after the key"
}
dir="$WORK/fullscreen"
start_fullscreen "$dir"
# The 4:3 stage is letterboxed into 1920x1080: 1440x1080 from x = 240 (1.5 screen pixels a unit), so "HH" in red
# lies left of the centre, and the bars beside it are the border's grey (borderBrightness 0.1: 25 of 255) from
# edge to edge, up to the picture's black.
# Whether both bars of screenshot $1 are the border's grey (wait_for_screen's test): the first frame is cleared to
# the toolkit's first grey (200) before the show's border is drawn, so a screenshot of it has the strokes but not
# yet the bars.
border_bars_in() {
    local bar stats
    for bar in "0 left" "1684 right"; do
        stats=$(region_stats "$1" ${bar% *} 0 236 1080)
        SEEN="the ${bar#* } bar: $(tr '\n' ' ' <<<"$stats")"
        [[ $(stat_of max_r <<<"$stats") == 25 && $(stat_of grey_share <<<"$stats") == 1.0* ]] || return 1
    done
}
expect_red_strokes "$dir/shot.png" 405 420 450 240 "full screen"
wait_for_screen "$dir/shot.png" 10 border_bars_in || fail "the bars are not the border's grey: $SEEN"
for edge in 240 1676; do
    expect_dark "$dir/shot.png" $edge 0 4 1080 "the picture's edge at x = $edge"
    stats=$(region_stats "$dir/shot.png" $((edge == 240 ? 236 : 1680)) 0 4 1080)
    [[ $(stat_of max_r <<<"$stats") == 25 ]] || fail "the bar beside x = $edge is not grey: $(tr '\n' ' ' <<<"$stats")"
done
pass "full screen at 1920x1080: the 4:3 picture at 1440x1080 from x = 240, grey bars beside it"
expect_key_ends_show "$dir" Escape
dir="$WORK/fullscreen-alt-f4"
start_fullscreen "$dir"
expect_red_strokes "$dir/shot.png" 405 420 450 240 "full screen, again"
expect_key_ends_show "$dir" alt+F4

# 4. The checker on the shipped show.
dir="$WORK/check"
mkdir -p "$dir"
(cd "$RELEASE" && wine "$RELEASE/lumaret-check.exe" . >"$dir/out.txt" 2>"$dir/err.txt")
status=$?
[[ $status == 0 ]] || fail "lumaret-check.exe on the shipped show: status $status, expected 0"
! grep -qE ": (warning|error): " "$dir/out.txt" ||
    fail "lumaret-check.exe on the shipped show found: $(head -n 5 "$dir/out.txt")"
pass "lumaret-check.exe finds nothing in the shipped show ($(tail -n 1 "$dir/out.txt" | tr -d '\r'))"

# ... and a finding in a show that has one: "Yellow" is no colour name (they are lower case).
dir="$WORK/check-finding"
write_fixture "$dir" 5
sed -i 's/colour="cyan"/colour="Yellow"/' "$dir/data/config.xml"
(cd "$dir" && wine "$RELEASE/lumaret-check.exe" . >"$dir/out.txt" 2>"$dir/err.txt")
status=$?
[[ $status == 1 ]] || fail "lumaret-check.exe on a show with a finding: status $status, expected 1"
grep -qE 'config\.xml:4: warning: colour "Yellow"' "$dir/out.txt" ||
    fail "lumaret-check.exe did not name the unknown colour: $(head -n 5 "$dir/out.txt")"
pass "lumaret-check.exe names the unknown colour on its line, status 1"

# ... and, placed beside that show in a folder named in any language and started from a folder without one, with no
# folder named, it reads the show beside its own file (as a shortcut without "Start in" starts it).
beside="$WORK/Näytös ★ 2012"
cp -r "$dir" "$beside" && cp "$RELEASE/lumaret-check.exe" "$beside/" || fail "could not place lumaret-check.exe"
dir=$beside
mkdir -p "$WORK/elsewhere"
(cd "$WORK/elsewhere" && wine "$dir/lumaret-check.exe" >"$dir/out.txt" 2>"$dir/err.txt")
status=$?
[[ $status == 1 ]] || fail "lumaret-check.exe started elsewhere: status $status, expected 1: $(head -n 3 "$dir/err.txt")"
grep -qE 'config\.xml:4: warning: colour "Yellow"' "$dir/out.txt" ||
    fail "lumaret-check.exe started elsewhere did not read the show beside it: $(head -n 5 "$dir/out.txt")"
pass "lumaret-check.exe started elsewhere reads the show beside it ($(head -n 1 "$dir/out.txt" | cut -d: -f1-2 | tr -d '\r'))"

# Starts the show in folder $1 in a window, SDL's file-writing driver writing into $1/$2, and waits for its window.
start_disk_show() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$2 open_windows_dialog "$1"
    click_dialog_units "$dialog" 45 80
    xdotool key Return
    SHOW_WINDOW=$(wait_for_window_of_size 960 720 60)
    SHOW_STARTED=$(date +%s.%N)
    [[ -n "$SHOW_WINDOW" ]] || fail "the run with SDL's file-writing driver: no 960x720 window appeared"
}

# 5. The music through SDL's file-writing driver (SDL_DISKAUDIOFILE relative to the show's folder).
dir="$WORK/music"
seconds=12
write_show_data "$dir" "$seconds" audio/music.mp3
mkdir -p "$dir/data/audio" && cp "$RELEASE/data/audio/music.mp3" "$dir/data/audio/music.mp3"
start_disk_show "$dir" written.raw
wait_exit "$LUMARET_PID" 90
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "the run with music: exit status $EXIT_STATUS, expected 0"
! grep -q "plays without sound" "$dir/out.txt" || fail "the music did not reach SDL's file-writing driver"
within "$elapsed" $((seconds - 1)) 60 || fail "the run with music ended ${elapsed} s after the window appeared"
expect_music_written "$dir/written.raw" "$dir/data/audio/music.mp3" "$seconds"
pass "the music: ${seconds} s written through SDL's disk driver (lag ${MUSIC_LAG_MS} ms, ${MUSIC_PLAYED} s played), status 0 after ${elapsed} s"

# 6. A blocked device: SDL's file-writing driver writing into a pipe whose reader stops after two seconds.
blocked_device_escape_case "$WORK/blocked-escape" start_disk_show lumaret.exe
blocked_device_end_case "$WORK/blocked-end" start_disk_show lumaret.exe

# 7. The window's frame steps.
if [[ -n ${2:-} ]]; then
    FRAME_ORDER_CASE="Windows window" expect_frame_order wine "$2"
fi
