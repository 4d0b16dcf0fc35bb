#!/usr/bin/env bash
# A show whose combine shader lacks a semicolon: lumaret-check reports it as an error at its line (status 2),
# lumaret-capture refuses to write a still of it (status 1, naming the file and the line), and the live show logs
# the compiler's error and runs to the end of its script (status 0).
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

dir="$WORK/broken"
write_show_data "$dir" 3
shader="$dir/data/shaders/post_combine.frag"
line=$(grep -n 'gl_FragColor' "$shader" | head -n 1 | cut -d: -f1)
[[ -n $line ]] || fail "no gl_FragColor line in the shipped combine shader"
sed -i "${line}s/;[[:space:]]*$//" "$shader"

# The checker: an error at the line (or the next, where a parser meets the token after the missing semicolon).
(cd "$dir" && "$BIN/lumaret-check") >"$dir/check.txt" 2>&1
status=$?
[[ $status == 2 ]] || fail "lumaret-check: status $status, expected 2 ($(cat "$dir/check.txt"))"
grep -qE "^data/shaders/post_combine\.frag:($line|$((line + 1))): error: does not compile: " "$dir/check.txt" ||
    fail "lumaret-check does not name the shader's line $line: $(cat "$dir/check.txt")"
pass "lumaret-check: $(head -n 1 "$dir/check.txt" | cut -c 1-100)... (status 2)"

# The capture tool: no still, a line that names the file and the line, status 1.
(cd "$dir" && "$BIN/lumaret-capture" --still 1 "$dir/still.png") >"$dir/capture-out.txt" 2>"$dir/capture.txt"
status=$?
[[ $status == 1 ]] || fail "lumaret-capture: status $status, expected 1 ($(tail -n 3 "$dir/capture.txt"))"
[[ ! -e $dir/still.png ]] || fail "lumaret-capture wrote a still of the broken show"
grep -qE "^lumaret-capture: data/shaders/post_combine\.frag:($line|$((line + 1))): " "$dir/capture.txt" ||
    fail "lumaret-capture does not name the shader's line: $(cat "$dir/capture.txt")"
pass "lumaret-capture refuses the broken show with status 1, naming data/shaders/post_combine.frag"

# The live show: the compiler's error in the log, and the show runs to its end.
start_show "$dir" window
wait_exit "$LUMARET_PID" 60
[[ $EXIT_STATUS == 0 ]] || fail "the live show: exit status $EXIT_STATUS, expected 0"
grep -qF "OF: OF_LOG_ERROR: ofShader: GL_FRAGMENT_SHADER failed to compile, file shaders/post_combine.frag: " "$dir/err.txt" ||
    fail "the live show did not log the shader's failure"
expect_run_log "$dir/out.txt"
pass "the live show logged the shader's failure and ran to the end of its script (status 0)"
