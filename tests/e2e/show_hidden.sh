#!/usr/bin/env bash
# A show whose window is hidden (unmapped, as a minimised window is) right after it appears: nothing is drawn,
# but the clock, update and the end of the script go on, so the program ends by itself at the script's end with
# status 0, sleeping between steps (its processor time stays a small share of the time it ran). The sound is
# looked for through ALSA: on a machine without a sound card, alsa-lib's own error lines must not reach the log,
# only the player's one notice. The window is titled "Lumaret".
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

# Processor time (user + system) of process $1 so far, in clock ticks; empty once it has ended.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

dir="$WORK/hidden"
seconds=3
write_show_data "$dir" $seconds audio/music.wav
write_wav "$dir/data/audio/music.wav" 1
export SDL_AUDIODRIVER=alsa
start_show "$dir" window
title=$(xdotool getwindowname "$SHOW_WINDOW" 2>/dev/null)
xdotool windowunmap --sync "$SHOW_WINDOW" || fail "could not hide the window"
hidden_at=$(date +%s.%N)
ticks_at_hide=$(cpu_ticks "$LUMARET_PID")
ticks_last=$ticks_at_hide
last_sample=$hidden_at
deadline=$((SECONDS + 30))
while kill -0 "$LUMARET_PID" 2>/dev/null && ((SECONDS < deadline)); do
    ticks=$(cpu_ticks "$LUMARET_PID")
    [[ -n $ticks ]] && ticks_last=$ticks last_sample=$(date +%s.%N)
    sleep 0.2
done
wait_exit "$LUMARET_PID" 1
[[ $EXIT_STATUS == 0 ]] || fail "hidden: exit status $EXIT_STATUS, expected 0 (the show did not end by itself)"
elapsed=$(seconds_since "$SHOW_STARTED")
within "$elapsed" $((seconds - 1)) 30 || fail "hidden: ended ${elapsed} s after the window appeared, not at the script's end"
share=$(awk -v t0="$hidden_at" -v t1="$last_sample" -v c="$((ticks_last - ticks_at_hide))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { d = t1 - t0; printf "%.2f", (d > 0 ? c / hz / d : 0) }')
within "$share" 0 0.3 || fail "hidden: the program used ${share} of a core while its window was hidden"
expect_run_log "$dir/out.txt"
pass "hidden: ended by itself with status 0 after ${elapsed} s, using ${share} of a core while hidden"

[[ $title == Lumaret ]] || fail "the window's title is \"$title\", expected \"Lumaret\""
pass "the window is titled \"Lumaret\""

! grep -q "ALSA lib" "$dir/out.txt" "$dir/err.txt" || fail "alsa-lib's own lines reached the log: $(grep -m 2 "ALSA lib" "$dir/err.txt")"
notices=$(grep -c "plays without sound" "$dir/out.txt")
((notices <= 1)) || fail "$notices notices about the missing sound device, expected at most one"
pass "no alsa-lib lines in the log ($notices notice of the player about the sound device)"
