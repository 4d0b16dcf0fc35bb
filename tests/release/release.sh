#!/usr/bin/env bash
# scripts/release on a short fixture show (three seconds with the shipped music), so that it takes a minute rather
# than the twelve of the whole video, into a scratch folder of its own (--out: a real release in dist/release is
# never touched), and every file it writes checked:
#   1. refused, with status 2 and nothing written: a tree with uncommitted changes, a commit not tagged
#      v<version> (both unless --allow-changes is given), and a folder that already holds a release (unless
#      --replace is given);
#   2. the Debian packages (Debian 12's and 13's) open and name the version; the Windows zip and the web zip test
#      whole, and the version is in the Windows README.txt and in the page; the packages and both zips carry
#      the licences;
#   3. the party's video is 1920x1080 at 30 fps, H.264 Main at level 4.1, BT.709, AAC stereo at 48 kHz, black
#      bars beside the picture, and the web's is 960x720 at 60 fps, each as long as the show, with a sound track;
#   4. the stills are those of docs/stills; SHA256SUMS checks every file, and RELEASE.txt holds each checksum;
#   5. the run ends with one line per file and its size;
#   6. the release's files that must be reproducible are, built again in two clones of the same commit: each
#      builder below writes the same bytes in both (SOURCE_DATE_EPOCH from the commit, no clone's path inside).
# Usage: bash tests/release/release.sh <source root> (scripts/test runs it after the other steps, whose builds it
# reuses).
ROOT=$(cd "${1:?usage: $0 <source root>}" && pwd)
source "$ROOT/tests/e2e/lib/common.sh"
e2e_begin "$ROOT/bin"

# 1. The refusals, in a scratch clone (each stops before building anything). A release folder that is already
# there, with a file of an earlier release in it:
git clone -q "$ROOT" "$WORK/clone" || fail "cannot clone $ROOT"
project_version=$(sed -n 's/^project(Lumaret VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
mkdir -p "$WORK/earlier"
echo "an earlier release's video" >"$WORK/earlier/lumaret-$project_version.mp4"
refused() {  # what, the reason's words, then scripts/release's options: runs it in the clone, expects a refusal
    local what=$1 reason=$2 status
    shift 2
    (cd "$WORK/clone" && scripts/release "$@" >"$WORK/refused.txt" 2>&1)
    status=$?
    [[ $status == 2 ]] || fail "$what: status $status, expected 2: $(cat "$WORK/refused.txt")"
    grep -q "$reason" "$WORK/refused.txt" || fail "$what: no reason given: $(cat "$WORK/refused.txt")"
    [[ ! -e $WORK/clone/dist/release && ! -e $WORK/clone/build ]] || fail "$what: something was built or written"
    [[ $(ls "$WORK/earlier") == "lumaret-$project_version.mp4" ]] &&
        grep -q "earlier release" "$WORK/earlier/lumaret-$project_version.mp4" || fail "$what: the earlier release changed"
    pass "$what is refused: $(head -n 1 "$WORK/refused.txt")"
}
git -C "$WORK/clone" tag -d "v$project_version" >/dev/null 2>&1
refused "a commit without the tag v$project_version" "is not tagged v$project_version"
git -C "$WORK/clone" tag "v$project_version"
refused "a folder holding a release, on the tagged commit" "already holds a release" --out "$WORK/earlier"
refused "a folder holding a release, with --allow-changes" "already holds a release" --allow-changes --out "$WORK/earlier"
echo "changed" >>"$WORK/clone/README.md"
refused "a tree with uncommitted changes" "uncommitted changes" --out "$WORK/unused"
[[ ! -e $WORK/unused ]] || fail "a changed tree: its --out folder was made"

# The fixture show: three seconds of the shipped music under one scene.
show=$WORK/show
write_show_data "$show" 3 audio/music.mp3
mkdir -p "$show/data/audio"
cp "$ROOT/bin/data/audio/music.mp3" "$show/data/audio/"

# 2 to 5: the release itself, into the test's own folder; a developer's tree may have changes and no tag, so they
# are allowed here.
out=$WORK/release
(cd "$ROOT" && scripts/release --allow-changes --show "$show" --out "$out" >"$WORK/out.txt" 2>"$WORK/err.txt") ||
    fail "scripts/release failed: $(tail -n 30 "$WORK/err.txt")"
version=$(head -n 1 "$ROOT/build/generated/version.txt")
[[ -f $out/SHA256SUMS ]] || fail "no release in $out"
deb=lumaret_${version}~deb12_amd64.deb deb13=lumaret_${version}~deb13_amd64.deb
windows=lumaret-$version-windows.zip web=lumaret-$version-web.zip
party_video=lumaret-$version-1080p.mp4 web_video=lumaret-$version-720p60.mp4
portable=lumaret-$version-linux-x86_64.tar.gz

for package in "$deb" "$deb13"; do
    release=${package%_amd64.deb}
    release=${release##*~}
    [[ $(dpkg-deb -f "$out/$package" Version 2>/dev/null) == "$version~$release" ]] ||
        fail "$package does not open, or names another version than $version~$release"
done
[[ $(dpkg-deb -f "$out/$deb" Depends) == *libtinyxml2-9* && $(dpkg-deb -f "$out/$deb13" Depends) == *libtinyxml2-11* ]] ||
    fail "the packages do not depend on their own release's libraries"
for zip in "$windows" "$web"; do unzip -tq "$out/$zip" >/dev/null || fail "$zip does not test whole"; done
# Texts are read whole before they are searched: a grep -q that stops at its first match would close the pipe on
# a writer that is not done, and under pipefail that SIGPIPE fails the check whatever grep found.
in_zip() { unzip -p "$out/$1" "$2" | tr -d '\r'; }  # zip, file: the file's text, Windows' line ends made Unix's
has_line() { grep -q "$1" <<<"$2"; }          # pattern, text
has_line "^Version $version" "$(in_zip "$windows" lumaret-windows/README.txt)" || fail "$windows: README.txt names no version"
has_line "lumaret-windows/lumaret.exe" "$(unzip -l "$out/$windows")" || fail "$windows holds no lumaret.exe"
grep -qF "content=\"Lumaret $version\"" <<<"$(in_zip "$web" lumaret-web/index.html)" || fail "$web: the page names no version"
# Every file carries the licences: the packages their DEP-5 copyright, the zips LICENSE.txt and THIRD-PARTY.txt.
for package in "$deb" "$deb13"; do
    has_line '^License: CC-BY-4.0$' "$(dpkg-deb --fsys-tarfile "$out/$package" 2>/dev/null | tar -xOf - ./usr/share/doc/lumaret/copyright 2>/dev/null)" ||
        fail "$package: its copyright file does not carry the show's licence"
done
has_line '^MIT License$' "$(in_zip "$web" lumaret-web/LICENSE.txt)" || fail "$web carries no LICENSE.txt"
has_line '^[0-9]*\. TinyXML-2' "$(in_zip "$web" lumaret-web/THIRD-PARTY.txt)" || fail "$web: THIRD-PARTY.txt lacks tinyxml2"
has_line '^MIT License$' "$(in_zip "$windows" lumaret-windows/LICENSE.txt)" || fail "$windows carries no LICENSE.txt"
has_line '^[0-9]*\. libsndfile' "$(in_zip "$windows" lumaret-windows/THIRD-PARTY.txt)" || fail "$windows: THIRD-PARTY.txt lacks libsndfile"
portable_readme=$(tar -xzOf "$out/$portable" "lumaret-$version-linux-x86_64/README.txt")
grep -q "^Version $version " <<<"$portable_readme" || fail "$portable: README.txt names no version $version"
portable_files=$(tar -tzf "$out/$portable")
for file in lumaret-capture LICENSE.txt THIRD-PARTY.txt; do
    grep -qx "lumaret-$version-linux-x86_64/$file" <<<"$portable_files" || fail "$portable holds no $file"
done
pass "the two packages (Debian 12's and 13's), the Windows zip, the portable archive and the web zip open, each" \
    "naming $version"

probe() {  # video, stream, entries: their values in one line
    ffprobe -v error -select_streams "$2" -show_entries "$3" -of default=nw=1:nk=1 "$out/$1" | paste -sd ' '
}
expect_video() {  # video, then its size, rate, profile and level, colour, sound as probe prints them
    local video=$1 length
    [[ $(probe "$video" v:0 stream=width,height) == "$2" ]] || fail "$video is not $2: $(probe "$video" v:0 stream=width,height)"
    [[ $(probe "$video" v:0 stream=r_frame_rate) == "$3" ]] || fail "$video is not at $3 fps: $(probe "$video" v:0 stream=r_frame_rate)"
    [[ -z $4 || $(probe "$video" v:0 stream=profile,level) == "$4" ]] || fail "$video: $(probe "$video" v:0 stream=profile,level), not $4"
    [[ $(probe "$video" v:0 stream=color_space,color_transfer,color_primaries) == "bt709 bt709 bt709" ]] ||
        fail "$video is not tagged BT.709: $(probe "$video" v:0 stream=color_space,color_transfer,color_primaries)"
    [[ $(probe "$video" a:0 stream=codec_name,sample_rate,channels) == "aac 48000 2" ]] ||
        fail "$video: sound $(probe "$video" a:0 stream=codec_name,sample_rate,channels), not AAC stereo at 48 kHz"
    length=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$out/$video")
    awk -v l="$length" 'BEGIN { exit !(l > 2.9 && l < 3.15) }' || fail "$video lasts $length s, the show 3 s"
    pass "$video: ${2/ /x} at ${3%/1} fps${4:+, $4}, BT.709, AAC stereo at 48 kHz, $length s"
}
expect_video "$party_video" "1920 1080" 30/1 "Main 41"
expect_video "$web_video" "960 720" 60/1 ""
# The party's bars are black, not the show's border grey; the picture between them is the show's.
ffmpeg -v error -y -ss 1 -i "$out/$party_video" -frames:v 1 "$WORK/party-frame.png" || fail "cannot decode $party_video"
for bar in 0 1684; do
    [[ $(region_stats "$WORK/party-frame.png" $bar 0 236 1080 | stat_of max_r) -le 8 ]] ||
        fail "$party_video: the bar at x = $bar is not black: $(region_stats "$WORK/party-frame.png" $bar 0 236 1080 | tr '\n' ' ')"
done
pass "$party_video: black bars beside the 4:3 picture"

for still in "$ROOT"/docs/stills/*.png; do
    cmp -s "$still" "$out/stills/$(basename "$still")" || fail "stills/$(basename "$still") is not docs/stills'"
done
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
for file in "$deb" "$deb13" "$windows" "$portable" "$web" "$party_video" "$web_video" stills/logo.png RELEASE.txt; do
    grep -q "  $file$" "$out/SHA256SUMS" || fail "SHA256SUMS lacks $file"
done
for file in "$deb" "$deb13" "$windows" "$portable" "$web" "$party_video" "$web_video" stills/logo.png; do
    grep -qF "$(cd "$out" && sha256sum "$file")" "$out/RELEASE.txt" || fail "RELEASE.txt lacks the checksum of $file"
done
pass "the stills are docs/stills'; SHA256SUMS checks $(wc -l <"$out/SHA256SUMS") files; RELEASE.txt holds their sums"

listed=$(grep -cE '^  [^ ]+ +[0-9.]+[KMG]?B$' "$WORK/out.txt")
expected=$(( $(cd "$out" && find . -type f | wc -l) ))
[[ $listed == "$expected" ]] || fail "the last lines list $listed files, the release holds $expected: $(cat "$WORK/out.txt")"
pass "the run ends listing all $listed files with their sizes"

# A second release into the same folder is refused (status 2, the first left whole); --replace replaces it.
before=$(cd "$out" && sha256sum SHA256SUMS)
(cd "$ROOT" && scripts/release --allow-changes --show "$show" --out "$out" >"$WORK/again.txt" 2>&1)
status=$?
[[ $status == 2 ]] && grep -q "already holds a release" "$WORK/again.txt" ||
    fail "a second release into $out: status $status: $(tail -n 5 "$WORK/again.txt")"
[[ $(cd "$out" && sha256sum SHA256SUMS) == "$before" ]] && (cd "$out" && sha256sum --quiet -c SHA256SUMS) ||
    fail "the refused second release changed the first"
pass "a second release into the same folder is refused without --replace, the first left whole"

# 6. Reproducible files: each builder run in two fresh clones of the committed HEAD (the developer's tree may hold
# changes), its files compared byte for byte. A release file that must be reproducible adds its line here.
reproducible() {  # the file's name pattern in dist/, then the builder and its arguments (run in each clone)
    local pattern=$1 clone sums=()
    shift
    for clone in "$WORK/repro-1" "$WORK/repro-2"; do
        [[ -d $clone ]] || git clone -q "$ROOT" "$clone" || fail "cannot clone $ROOT"
        (cd "$clone" && "$@" >"$clone.log" 2>&1) || fail "$* failed in $clone: $(tail -n 20 "$clone.log")"
        # shellcheck disable=SC2086 # the pattern is a glob
        sums+=("$(cd "$clone/dist" && sha256sum $pattern)")
    done
    [[ -n ${sums[0]} && ${sums[0]} == "${sums[1]}" ]] ||
        fail "$pattern differs between two clones of one commit: ${sums[0]} / ${sums[1]}"
    pass "$pattern: the same bytes from two clones of one commit (${sums[0]%% *})"
}
reproducible "lumaret_*~deb12_amd64.deb" scripts/build-package --release bookworm
reproducible "lumaret_*~deb13_amd64.deb" scripts/build-package --release trixie
reproducible "lumaret-*-windows.zip" scripts/build-windows
reproducible "lumaret-*-linux-x86_64.tar.gz" scripts/build-portable
