#!/usr/bin/env bash
# The music really reaches a sound device: the shipped music played through SDL's file-writing driver
# (SDL_AUDIODRIVER=disk) is written as it is, sample for sample at one lag all through, and the show ends by
# itself at its script's end with status 0 once the device has played that far. A 12 s script over the shipped
# music; LUMARET_E2E_SHIPPED_SHOW=1 plays the whole shipped show instead.
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

dir="$WORK/written"
if [[ ${LUMARET_E2E_SHIPPED_SHOW:-0} == 1 ]]; then
    mkdir -p "$dir" && cp -r "$BIN/data" "$dir/data"
    seconds=$(grep -o 'startTime="[0-9.]*" length="[0-9.]*"' "$dir/data/config.xml" |
        awk -F'"' '{ end = $2 + $4; if (end > last) last = end } END { print last }')
else
    seconds=12
    write_show_data "$dir" "$seconds" audio/music.mp3
    mkdir -p "$dir/data/audio" && cp "$BIN/data/audio/music.mp3" "$dir/data/audio/music.mp3"
fi
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/written.raw"
start_show "$dir" window
wait_exit "$LUMARET_PID" $((${seconds%.*} + 60))
elapsed=$(seconds_since "$SHOW_STARTED")
[[ $EXIT_STATUS == 0 ]] || fail "exit status $EXIT_STATUS, expected 0"
! grep -q "plays without sound" "$dir/out.txt" || fail "the music did not reach SDL's file-writing driver"
expect_run_log "$dir/out.txt"
within "$elapsed" "$((${seconds%.*} - 1))" "$((${seconds%.*} + 15))" ||
    fail "the show ended ${elapsed} s after the window appeared, not at its script's end (${seconds} s)"
expect_music_written "$dir/written.raw" "$dir/data/audio/music.mp3" "$seconds"
pass "a ${seconds} s show wrote its music through SDL's disk driver (lag ${MUSIC_LAG_MS} ms, ${MUSIC_PLAYED} s played) and ended with status 0 after ${elapsed} s"
