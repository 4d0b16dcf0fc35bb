#!/usr/bin/env bash
# The start-up dialog on its own: centred, an address click opens the address and leaves the dialog open,
# Escape and "Die" end the program with status 0 without ever opening the show's window.
source "$(dirname "$0")/lib/common.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"

# A stand-in for xdg-open that records its arguments, one per line, after their count.
mkdir -p "$WORK/fakebin"
cat > "$WORK/fakebin/xdg-open" <<'SH'
#!/bin/sh
{ echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$OPENED.tmp" && mv "$OPENED.tmp" "$OPENED"
SH
chmod +x "$WORK/fakebin/xdg-open"
export PATH="$WORK/fakebin:$PATH"

# Watches the screen while lumaret lives, noting any top-level window other than the dialog that is big
# enough to show something (FLTK keeps a 1x1 helper window of its own).
watch_for_show_window() {
    local log=$2 dialog
    # xwininfo names windows in hexadecimal, xdotool in decimal; awk compares them as text (the mawk of Debian 13
    # no longer reads "0x..." as a number).
    dialog=$(printf '0x%x' "$1")
    while kill -0 "$LUMARET_PID" 2>/dev/null; do
        top_level_windows | awk -v d="$dialog" '{ split($2, s, /[x+]/) } $1 != d && s[1] >= 100 && s[2] >= 100' >>"$log"
        sleep 0.05
    done
}

for way in escape die; do
    dir="$WORK/$way"
    write_show_data "$dir" 30
    export OPENED="$dir/opened.txt"
    start_lumaret "$dir"
    dialog=$(find_dialog)
    [[ -n "$dialog" ]] || fail "$way: the dialog did not appear"

    if [[ $way == escape ]]; then
        # Centred on the 1280x1024 screen, halves truncated.
        window_geometry "$dialog"
        ((WIN_X == (SCREEN_W - WIN_W) / 2 && WIN_Y == (SCREEN_H - WIN_H) / 2)) ||
            fail "dialog at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H is not centred"
        pass "dialog ${WIN_W}x$WIN_H centred at $WIN_X,$WIN_Y"

        # The hand only over the two address lines (2 and 5), the arrow over the other lines and the controls.
        cc -o "$WORK/cursor_shape" "$E2E_LIB/cursor_shape.c" -lX11 -lXfixes || fail "could not build the cursor helper"
        # The hand as X shows it on this machine: named "hand2" by a cursor theme, or the cursor font's unnamed glyph.
        hand=$("$WORK/cursor_shape" hand2)
        [[ -n $hand && $hand != "(blank)" ]] || fail "no reference for the hand cursor (got '$hand')"
        for spot in "10 arrow" "20 arrow" "30 hand" "40 arrow" "50 arrow" "60 hand" "80 arrow" "97 arrow"; do
            set -- $spot
            xdotool mousemove --window "$dialog" $((WIN_W / 2)) $(($1 * WIN_H / 110))
            shape=
            for _ in $(seq 30); do
                shape=$("$WORK/cursor_shape")
                [[ ($2 == hand && $shape == "$hand") || ($2 == arrow && $shape != "$hand") ]] && break
                sleep 0.1
            done
            [[ ($2 == hand && $shape == "$hand") || ($2 == arrow && $shape != "$hand") ]] ||
                fail "cursor at dialog unit y=$1 is $shape, expected the $2"
        done
        pass "the hand cursor ($hand) shows over the two address lines only"

        # The event's address is text line 2 (dialog units 10..120 by 25..35).
        click_dialog_units "$dialog" 65 30
        for _ in $(seq 50); do [[ -f "$OPENED" ]] && break; sleep 0.1; done
        [[ -f "$OPENED" ]] || fail "clicking the event's address did not start xdg-open"
        # One argument, the address itself (a build setting, so only its form is known here).
        [[ "$(head -n 1 "$OPENED")" == 1 && "$(sed -n 2p "$OPENED")" =~ ^https?://[^[:space:]]+$ ]] ||
            fail "xdg-open got: $(cat "$OPENED")"
        rm -f "$OPENED"
        # The credit line (line 4, units 45..55) is not a link.
        click_dialog_units "$dialog" 65 50
        sleep 0.5
        [[ ! -f "$OPENED" ]] || fail "clicking the credit line opened: $(cat "$OPENED")"
        kill -0 "$LUMARET_PID" 2>/dev/null && xdotool getwindowname "$dialog" >/dev/null 2>&1 ||
            fail "the dialog closed after an address click"
        pass "an address click opens the address as one argument; the dialog stays"
    fi

    watch_for_show_window "$dialog" "$dir/windows.txt" &
    watcher=$!
    focus_window "$dialog"
    if [[ $way == escape ]]; then
        xdotool key Escape
    else
        click_dialog_units "$dialog" 95 97  # "Die": units 70..120 by 90..105
    fi
    wait_exit "$LUMARET_PID" 15
    status=$EXIT_STATUS
    wait "$watcher" 2>/dev/null
    [[ $status == 0 ]] || fail "$way: exit status $status, expected 0"
    [[ ! -s "$dir/windows.txt" ]] || fail "$way: another window appeared: $(sort -u "$dir/windows.txt" | head -n 3)"
    ! grep -q "Loading shaders" "$dir/out.txt" || fail "$way: the show started"
    pass "$way ends with status 0 and no window"
done
