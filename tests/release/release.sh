#!/usr/bin/env bash
# scripts/release on a short fixture show (three seconds with the shipped music), so that it takes a minute rather
# than the twelve of the whole video, and every file it writes checked:
#   1. a tree with uncommitted changes is refused (status 2, nothing written) unless --allow-changes is given;
#   2. the Debian package opens and names the version; the Windows zip and the web zip test whole, and the
#      version is in the Windows README.txt and in the page;
#   3. the video is 960x720 at 60 fps, as long as the show, with a sound track;
#   4. the stills are those of docs/stills; SHA256SUMS checks every file, and RELEASE.txt holds each checksum;
#   5. the run ends with one line per file and its size.
# Usage: bash tests/release/release.sh <source root> (scripts/test runs it after the other steps, whose builds it
# reuses).
ROOT=$(cd "${1:?usage: $0 <source root>}" && pwd)
source "$ROOT/tests/e2e/lib/common.sh"
e2e_begin "$ROOT/bin"

# 1. The refusal, in a scratch clone with one file changed (it stops before building anything).
git clone -q "$ROOT" "$WORK/clone" || fail "cannot clone $ROOT"
echo "changed" >>"$WORK/clone/README.md"
(cd "$WORK/clone" && scripts/release >"$WORK/refused.txt" 2>&1)
status=$?
[[ $status == 2 ]] || fail "a changed tree: status $status, expected 2: $(cat "$WORK/refused.txt")"
grep -q "uncommitted changes" "$WORK/refused.txt" || fail "a changed tree: no reason given: $(cat "$WORK/refused.txt")"
[[ ! -e $WORK/clone/dist/release ]] || fail "a changed tree: files were written"
pass "a tree with uncommitted changes is refused: $(head -n 1 "$WORK/refused.txt")"

# The fixture show: three seconds of the shipped music under one scene.
show=$WORK/show
write_show_data "$show" 3 audio/music.mp3
mkdir -p "$show/data/audio"
cp "$ROOT/bin/data/audio/music.mp3" "$show/data/audio/"

# 2 to 5: the release itself; a developer's tree may have changes, so they are allowed here.
(cd "$ROOT" && scripts/release --allow-changes --show "$show" >"$WORK/out.txt" 2>"$WORK/err.txt") ||
    fail "scripts/release failed: $(tail -n 30 "$WORK/err.txt")"
version=$(head -n 1 "$ROOT/build/generated/version.txt")
out=$ROOT/dist/release/$version
[[ -d $out ]] || fail "no dist/release/$version"
deb=lumaret_${version}_amd64.deb windows=lumaret-$version-windows.zip web=lumaret-$version-web.zip
portable=lumaret-$version-linux-x86_64.tar.gz
video=lumaret-$version.mp4

[[ $(dpkg-deb -f "$out/$deb" Version 2>/dev/null) == "$version" ]] || fail "$deb does not open, or names another version"
for zip in "$windows" "$web"; do unzip -tq "$out/$zip" >/dev/null || fail "$zip does not test whole"; done
unzip -p "$out/$windows" lumaret-windows/README.txt | grep -q "^Version $version" || fail "$windows: README.txt names no version"
unzip -l "$out/$windows" | grep -q "lumaret-windows/lumaret.exe" || fail "$windows holds no lumaret.exe"
unzip -p "$out/$web" lumaret-web/index.html | grep -qF "content=\"Lumaret $version\"" || fail "$web: the page names no version"
portable_readme=$(tar -xzOf "$out/$portable" "lumaret-$version-linux-x86_64/README.txt")
grep -q "^Version $version " <<<"$portable_readme" || fail "$portable: README.txt names no version $version"
grep -qx "lumaret-$version-linux-x86_64/lumaret-capture" <<<"$(tar -tzf "$out/$portable")" ||
    fail "$portable holds no lumaret-capture"
pass "the package, the Windows zip, the portable archive and the web zip open, each naming $version"

probe() { ffprobe -v error -select_streams "$1" -show_entries "$2" -of default=nw=1:nk=1 "$out/$video"; }
[[ $(probe v:0 stream=width,height | paste -sd x) == 960x720 ]] || fail "$video is not 960x720"
[[ $(probe v:0 stream=r_frame_rate) == 60/1 ]] || fail "$video is not at 60 fps: $(probe v:0 stream=r_frame_rate)"
[[ $(probe a:0 stream=codec_type) == audio ]] || fail "$video has no sound"
length=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$out/$video")
awk -v l="$length" 'BEGIN { exit !(l > 2.9 && l < 3.15) }' || fail "$video lasts $length s, the show 3 s"
pass "$video: 960x720 at 60 fps with sound, $length s"

for still in "$ROOT"/docs/stills/*.png; do
    cmp -s "$still" "$out/stills/$(basename "$still")" || fail "stills/$(basename "$still") is not docs/stills'"
done
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
for file in "$deb" "$windows" "$portable" "$web" "$video" stills/logo.png RELEASE.txt; do
    grep -q "  $file$" "$out/SHA256SUMS" || fail "SHA256SUMS lacks $file"
done
for file in "$deb" "$windows" "$portable" "$web" "$video" stills/logo.png; do
    grep -qF "$(cd "$out" && sha256sum "$file")" "$out/RELEASE.txt" || fail "RELEASE.txt lacks the checksum of $file"
done
pass "the stills are docs/stills'; SHA256SUMS checks $(wc -l <"$out/SHA256SUMS") files; RELEASE.txt holds their sums"

listed=$(grep -cE '^  [^ ]+ +[0-9.]+[KMG]?B$' "$WORK/out.txt")
expected=$(( $(cd "$out" && find . -type f | wc -l) ))
[[ $listed == "$expected" ]] || fail "the last lines list $listed files, the release holds $expected: $(cat "$WORK/out.txt")"
pass "the run ends listing all $listed files with their sizes"
