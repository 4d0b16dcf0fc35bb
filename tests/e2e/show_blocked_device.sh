#!/usr/bin/env bash
# A sound device whose audio thread blocks in its driver (SDL's file-writing driver writing into a pipe whose
# reader stops after two seconds, lib/blocked_device.sh): the show runs on past the stop (its picture moves on,
# with one notice line), and both Escape and the end of the script end the program within a second, with status 0.
# The same for a device that SDL reports removed (its file takes nothing) and for one that takes 3 s of sound at
# once and then hangs: each told once, and the show ends with its script.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/blocked_device.sh"
e2e_use_virtual_display "$@"
e2e_begin "$@"
trap 'e2e_cleanup_reader; e2e_cleanup' EXIT

# Starts the show in folder $1 in a window, SDL's file-writing driver writing into $1/$2.
start_blocked_show() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$1/$2" start_show "$1" window
}

# The same, writing into the file $2.
start_disk_show() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" start_show "$1" window
}

blocked_device_escape_case "$WORK/escape" start_blocked_show lumaret
blocked_device_end_case "$WORK/end" start_blocked_show lumaret
removed_device_case "$WORK/removed" start_disk_show lumaret
deep_buffer_case "$WORK/deep" start_disk_show lumaret
