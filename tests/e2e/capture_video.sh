#!/usr/bin/env bash
# lumaret-capture --video: ten seconds of the shipped show encoded with its music (frame count, lengths of
# both streams, sound that is not silence, the closing summary), a PATH without ffmpeg, and an output folder
# that does not exist.
source "$(dirname "$0")/lib/capture.sh"
capture_begin "$@"
command -v ffprobe >/dev/null || fail "ffprobe is needed (Debian package ffmpeg)"

video="$WORK/ten-seconds.mp4"
# From 2 to 12 s at 30 fps: frames at 2.000, 2.033, ... 12.000 s, that is 301 frames.
(cd "$BIN" && exec timeout 400 ./lumaret-capture --size 320x240 --fps 30 --from 2 --to 12 --video "$video" \
    >"$WORK/out.txt" 2>"$WORK/err.txt")
status=$?
[[ $status == 0 ]] || fail "video capture: exit status $status: $(cat "$WORK/err.txt")"
[[ -s "$video" ]] || fail "video capture: no file"
# Whether or not a terminal shows the progress, the run ends with one summary line.
grep -q "^wrote $video: 301 frames, 10.03 s, 320x240 at 30 fps, in [0-9.]* \(s\|min\)" "$WORK/err.txt" ||
    fail "video capture: no summary line: $(cat "$WORK/err.txt")"
[[ -z $(find "$WORK" -name '*.partial-*') ]] || fail "video capture: a partial file was left"

# stream <v|a>: sets V_<entry> (or A_<entry>) for the codec, picture format, size, rate, frame count and
# duration of the file's first stream of that kind.
stream() {
    local prefix=${1^^} line
    while IFS== read -r key value; do
        printf -v "${prefix}_$key" '%s' "$value"
    done < <(ffprobe -v error -select_streams "$1:0" -count_frames -of default=noprint_wrappers=1 \
        -show_entries stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames,duration "$video")
}
V_codec_name= A_codec_name=
stream v
[[ "$V_codec_name $V_pix_fmt ${V_width}x$V_height $V_r_frame_rate" == "h264 yuv420p 320x240 30/1" ]] ||
    fail "video stream: $V_codec_name $V_pix_fmt ${V_width}x$V_height $V_r_frame_rate, expected h264 yuv420p 320x240 30/1"
[[ $V_nb_read_frames == 301 ]] || fail "video stream: $V_nb_read_frames frames, expected 301"
vduration=$V_duration
pass "video stream: h264 yuv420p 320x240 at 30 fps, $V_nb_read_frames frames, $vduration s"

stream a
acodec=$A_codec_name
aduration=$A_duration
[[ -n "$acodec" ]] || fail "no audio stream"
# The two streams end together: within one video frame (1/30 s).
awk -v a="$aduration" -v v="$vduration" 'BEGIN { d = a - v; if (d < 0) d = -d; exit !(d <= 1 / 30) }' ||
    fail "audio $aduration s and video $vduration s differ by more than a frame"
volume=$(ffmpeg -v info -i "$video" -map 0:a:0 -af volumedetect -f null - 2>&1 | sed -n 's/.*mean_volume: \(-*[0-9.]*\) dB/\1/p')
awk -v v="$volume" 'BEGIN { exit !(v != "" && v > -45) }' || fail "the sound track is silent (mean volume ${volume:-?} dB)"
pass "audio stream: $acodec, $aduration s, mean volume $volume dB"

# Without ffmpeg on the PATH: a clear message, status 1, no video.
(cd "$BIN" && exec env PATH="$WORK/empty-path" ./lumaret-capture --size 64x48 --fps 10 --to 1 --video "$WORK/none.mp4" \
    >"$WORK/out2.txt" 2>"$WORK/err2.txt")
status=$?
[[ $status == 1 ]] || fail "without ffmpeg: exit status $status, expected 1"
grep -q "video capture needs ffmpeg, which is not on the PATH" "$WORK/err2.txt" || fail "without ffmpeg: message: $(cat "$WORK/err2.txt")"
[[ ! -e "$WORK/none.mp4" && -z $(find "$WORK" -name '*.partial-*') ]] || fail "without ffmpeg: a video file was left"
pass "without ffmpeg: status 1 and \"$(head -n 1 "$WORK/err2.txt")\""

# An output folder that does not exist: the system's reason, before any encoder runs, status 1.
(cd "$BIN" && exec ./lumaret-capture --size 64x48 --fps 10 --to 1 --video "$WORK/missing/out.mp4" \
    >"$WORK/out3.txt" 2>"$WORK/err3.txt")
status=$?
[[ $status == 1 ]] || fail "missing folder: exit status $status, expected 1"
grep -q "^lumaret-capture: could not write $WORK/missing/out.mp4: No such file or directory$" "$WORK/err3.txt" ||
    fail "missing folder: message: $(cat "$WORK/err3.txt")"
pass "missing folder: status 1 with the system's reason"
