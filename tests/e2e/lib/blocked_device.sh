# A sound device whose audio thread blocks inside its driver: SDL's file-writing driver (SDL_AUDIODRIVER=disk)
# writing into a named pipe whose reader takes what comes for a while and then stops reading, holding the pipe
# open, so that the driver's next write never returns. Sourced after common.sh.

# Makes the pipe $1 and starts its reader, which reads for $2 seconds from the moment the writer opens it and then
# only holds it. Sets READER_PID; e2e_cleanup_reader ends the reader.
start_blocking_reader() {
    local pipe=$1 seconds=$2
    mkfifo "$pipe" || fail "could not make the pipe $pipe"
    python3 - "$pipe" "$seconds" <<'PY' &
import os, sys, time
pipe, seconds = sys.argv[1], float(sys.argv[2])
fd = os.open(pipe, os.O_RDONLY)  # waits for the writer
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
    cat >"$dir/data/config.xml" <<XML
<scenes>
  <scene name="blocked" startTime="0" length="$seconds">
    <object type="text" startTime="0" endTime="$switch" text="HH" posX="480" posY="360" size="15" colour="red" align="middleMiddle"/>
    <object type="text" startTime="$switch" endTime="$seconds" text="HH" posX="480" posY="360" size="15" colour="cyan" align="middleMiddle"/>
  </scene>
</scenes>
<appSettings>
  <misc audioFilename="$audio" backgroundBrightness="0" backgroundNoiseBrightness="0" borderBrightness="0.1"/>
</appSettings>
XML
}

# Takes screenshots into $1 until the region ($2, $3, $4 by $5) shows cyan strokes and no red ones, for at most $6
# seconds and while lumaret runs; false when they never show.
wait_for_cyan_strokes() {
    local deadline=$((SECONDS + $6)) stats
    while ((SECONDS < deadline)) && kill -0 "$LUMARET_PID" 2>/dev/null; do
        screenshot "$1"
        stats=$(region_stats "$1" "$2" "$3" "$4" "$5")
        if (($(stat_of max_g <<<"$stats") >= 150 && $(stat_of max_b <<<"$stats") >= 150)) &&
            awk -v r="$(stat_of mean_r <<<"$stats")" -v g="$(stat_of mean_g <<<"$stats")" 'BEGIN { exit !(g > 2 * r) }'; then
            return 0
        fi
        sleep 0.3
    done
    return 1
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
