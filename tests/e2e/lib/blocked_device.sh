# A sound device whose audio thread blocks inside its driver: SDL's file-writing driver (SDL_AUDIODRIVER=disk)
# writing into a named pipe whose reader takes what comes for a while and then stops reading, holding the pipe
# open, so that the driver's next write never returns. Sourced after common.sh.

# Makes the pipe $1 and starts its reader, which reads for $2 seconds from the moment the writer opens it (0: not at
# all) and then only holds it; $3, when given, is how many bytes the pipe holds. Sets READER_PID; e2e_cleanup_reader
# ends the reader.
start_blocking_reader() {
    local pipe=$1 seconds=$2 bytes=${3:-0}
    mkfifo "$pipe" || fail "could not make the pipe $pipe"
    python3 - "$pipe" "$seconds" "$bytes" <<'PY' &
import fcntl, os, sys, time
pipe, seconds, size = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
fd = os.open(pipe, os.O_RDONLY)  # waits for the writer
if size:
    fcntl.fcntl(fd, 1031, size)  # F_SETPIPE_SZ
until = time.monotonic() + seconds
while time.monotonic() < until:
    if not os.read(fd, 65536):
        sys.exit(0)
time.sleep(600)
PY
    READER_PID=$!
}

e2e_cleanup_reader() {
    if [[ -n "${READER_PID:-}" ]]; then kill "$READER_PID" 2>/dev/null; fi
}

# A script over music $3 (in data/) that draws red "HH" until $2 seconds and cyan "HH" from there to its end at $4:
# the cyan strokes show that the show's time passed $2.
write_two_part_show() {
    local dir=$1 switch=$2 audio=$3 seconds=$4
    write_show_data "$dir" "$seconds" "$audio"
    sed -i -E "s|(.*)startTime=\"0\" endTime=\"$seconds\"(.*)colour=\"red\"(.*)|\1startTime=\"0\" endTime=\"$switch\"\2colour=\"red\"\3\n\1startTime=\"$switch\" endTime=\"$seconds\"\2colour=\"cyan\"\3|" \
        "$dir/data/config.xml"
}

# Whether the region ($2, $3, $4 by $5) of screenshot $1 shows cyan strokes and no red ones (wait_for_screen's test).
cyan_strokes_in() {
    local stats
    stats=$(region_stats "$1" "$2" "$3" "$4" "$5")
    SEEN=$(tr '\n' ' ' <<<"$stats")
    (($(stat_of max_g <<<"$stats") >= 150 && $(stat_of max_b <<<"$stats") >= 150)) &&
        awk -v r="$(stat_of mean_r <<<"$stats")" -v g="$(stat_of mean_g <<<"$stats")" 'BEGIN { exit !(g > 2 * r) }'
}

# Takes screenshots into $1 until the region ($2, $3, $4 by $5) shows cyan strokes and no red ones, for at most $6
# seconds and while lumaret runs; false when they never show.
wait_for_cyan_strokes() {
    wait_for_screen "$1" "$6" cyan_strokes_in "$2" "$3" "$4" "$5"
}

# Waits up to $2 seconds for process $1 to end, timing it: sets EXIT_STATUS (as wait_exit) and EXIT_TOOK (seconds
# from the call to the end, two decimals).
timed_wait_exit() {
    local started
    started=$(date +%s.%N)
    while kill -0 "$1" 2>/dev/null; do
        if (($(awk -v t0="$started" -v t1="$(date +%s.%N)" -v l="$2" 'BEGIN { print (t1 - t0 >= l) }'))); then break; fi
        sleep 0.02
    done
    EXIT_TOOK=$(awk -v t0="$started" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.2f", t1 - t0 }')
    if kill -0 "$1" 2>/dev/null; then
        kill -KILL "$1" 2>/dev/null
        wait "$1" 2>/dev/null
        EXIT_STATUS=timeout
        return
    fi
    wait "$1"
    EXIT_STATUS=$?
}

BLOCKED_STOP_LINE="ofSoundPlayer: the sound device (disk) stopped taking sound; the show runs on without it"
BLOCKED_RETURN_LINE="ofSoundPlayer: the sound device (disk) plays again"

# The cases of a blocked device, for a program started by the function $2 (given the show's folder and the pipe's
# name inside it as SDL_DISKAUDIOFILE; it sets LUMARET_PID, SHOW_WINDOW and SHOW_STARTED), named $3 in messages.
# Escape once the picture has moved on past the device's stop, in folder $1.
blocked_device_escape_case() {
    local dir=$1 start=$2 program=$3
    write_two_part_show "$dir" 4 audio/music.wav 60
    write_wav "$dir/data/audio/music.wav" 30
    start_blocking_reader "$dir/device.pipe" 2
    "$start" "$dir" device.pipe
    window_geometry "$SHOW_WINDOW"
    wait_for_output "$dir/out.txt" "$BLOCKED_STOP_LINE" 60 || fail "Escape: the stop was not told ($(tail -n 3 "$dir/out.txt"))"
    wait_for_cyan_strokes "$dir/shot.png" $((WIN_X + 330)) $((WIN_Y + 260)) 300 200 30 ||
        fail "Escape: the picture did not move on past the device's stop"
    pass "Escape: the show ran on past the device's stop, with its notice line"
    focus_window "$SHOW_WINDOW"
    xdotool key Escape
    timed_wait_exit "$LUMARET_PID" 20
    [[ $EXIT_STATUS == 0 ]] || fail "Escape with a blocked device: exit status $EXIT_STATUS after ${EXIT_TOOK} s, expected 0"
    within "$EXIT_TOOK" 0 1 || fail "Escape with a blocked device: $program took ${EXIT_TOOK} s to end"
    expect_run_log "$dir/out.txt"
    (($(grep -cF "$BLOCKED_STOP_LINE" "$dir/out.txt") == 1)) || fail "Escape: the stop was told more than once"
    pass "Escape with a blocked device ends $program in ${EXIT_TOOK} s with status 0"
    e2e_cleanup_reader
}

# The end of a 6 s script after the device's stop, in folder $1.
blocked_device_end_case() {
    local dir=$1 start=$2 program=$3 seconds=6 elapsed
    write_two_part_show "$dir" 4 audio/music.wav $seconds
    write_wav "$dir/data/audio/music.wav" 30
    start_blocking_reader "$dir/device.pipe" 2
    "$start" "$dir" device.pipe
    wait_for_output "$dir/out.txt" "OF app is being terminated!" 60 || fail "the script's end: the show did not end"
    timed_wait_exit "$LUMARET_PID" 20
    elapsed=$(seconds_since "$SHOW_STARTED")
    [[ $EXIT_STATUS == 0 ]] || fail "the script's end with a blocked device: exit status $EXIT_STATUS, expected 0"
    within "$EXIT_TOOK" 0 1 || fail "the script's end with a blocked device: $program took ${EXIT_TOOK} s to end"
    grep -qF "$BLOCKED_STOP_LINE" "$dir/out.txt" || fail "the script's end: the stop was not told"
    # The show lost at most the half second before the stop was seen, besides the start.
    within "$elapsed" $((seconds - 1)) $((seconds + 5)) || fail "the ${seconds} s show ended ${elapsed} s after its window appeared"
    pass "a ${seconds} s show with a blocked device ended at its script's end (${elapsed} s), $program ${EXIT_TOOK} s later, status 0"
    e2e_cleanup_reader
}

# Waits for the end of the show started by $2 in folder $1 and judges it: status 0, the stop told once and no return,
# the $3 s script ended with its script; $4 names the case in messages.
expect_told_once_and_ended() {
    local dir=$1 program=$2 seconds=$3 case=$4 elapsed stops returns
    wait_for_output "$dir/out.txt" "OF app is being terminated!" 60 || fail "$case: the show did not end"
    timed_wait_exit "$LUMARET_PID" 20
    elapsed=$(seconds_since "$SHOW_STARTED")
    [[ $EXIT_STATUS == 0 ]] || fail "$case: exit status $EXIT_STATUS, expected 0"
    stops=$(grep -cF "$BLOCKED_STOP_LINE" "$dir/out.txt")
    returns=$(grep -cF "$BLOCKED_RETURN_LINE" "$dir/out.txt")
    ((stops == 1 && returns == 0)) || fail "$case: the stop was told $stops times and a return $returns times, expected once and never"
    within "$elapsed" $((seconds - 1)) $((seconds + 5)) || fail "$case: the ${seconds} s show ended ${elapsed} s after its window appeared"
    pass "$case: told once, never taken for back; the ${seconds} s show ended ${elapsed} s after its window appeared, status 0"
}

# A device that SDL reports removed at one of its first writes: the driver's file is a pipe whose reader goes away
# as soon as the program has opened it, and the program starts with SIGPIPE ignored, so that each write fails
# instead of ending the program (SDL calls back on into a buffer of its own). /dev/full, which takes nothing, served
# until SDL 2.32 (Debian 13), whose driver opens only regular files and pipes. The 6 s show runs in real time to the
# end of its script, in folder $1. $2 starts the program in the folder (given it and the driver's file), $3 names it.
removed_device_case() {
    local dir=$1 start=$2 program=$3
    write_two_part_show "$dir" 4 audio/music.wav 6
    write_wav "$dir/data/audio/music.wav" 30
    mkfifo "$dir/device.pipe" || fail "could not make the pipe $dir/device.pipe"
    # Opening for reading waits for the writer; closing leaves the pipe without a reader for good.
    (exec 3<"$dir/device.pipe") &
    trap '' PIPE
    "$start" "$dir" "$dir/device.pipe"
    trap - PIPE
    expect_told_once_and_ended "$dir" "$program" 6 "a removed device"
}

# A device that takes seconds of sound at once and then hangs: SDL's file-writing driver without its delay, writing
# into a pipe of 1 MiB (some 3 s of the music) that nobody reads, in folder $1. The picture moves on past 4 s and the
# 10 s show ends with its script.
deep_buffer_case() {
    local dir=$1 start=$2 program=$3
    write_two_part_show "$dir" 4 audio/music.wav 10
    write_wav "$dir/data/audio/music.wav" 30
    start_blocking_reader "$dir/device.pipe" 0 1048576
    SDL_DISKAUDIODELAY=0 "$start" "$dir" "$dir/device.pipe"
    window_geometry "$SHOW_WINDOW"
    wait_for_cyan_strokes "$dir/shot.png" $((WIN_X + 330)) $((WIN_Y + 260)) 300 200 30 ||
        fail "a deep buffer: the picture did not move on past 4 s ($(tail -n 3 "$dir/out.txt"))"
    expect_told_once_and_ended "$dir" "$program" 10 "a device that took 3 s at once and hung"
    e2e_cleanup_reader
}
