#!/usr/bin/env bash
# licenses/ and scripts/lib/third-party.bash: every component file has its header and a body; THIRD-PARTY.txt holds
# the map's sources first, each component named once with its notices, its Debian source version's address when
# given, and each whole licence text once; an unknown component writes nothing; the same arguments write the same
# bytes; the Debian copyright file is DEP-5 whose License names each have one stand-alone paragraph.
# Usage: bash tests/scripts/third_party.sh <source root>
set -uo pipefail
ROOT=$(cd "${1:?usage: $0 <source root>}" && pwd)
WORK=$(mktemp -d /tmp/lumaret-third-party.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
pass() { echo "ok: $*"; }
source "$ROOT/scripts/lib/third-party.bash"

mapfile -t components < <(third_party_components)
(( ${#components[@]} >= 16 )) || fail "licenses/ knows only ${#components[@]} components: ${components[*]}"
for name in "${components[@]}"; do
    file=$ROOT/licenses/$name
    for field in Component Upstream License In; do
        [[ -n $(third_party_field "$file" "$field") ]] || fail "licenses/$name has no $field"
    done
    [[ $(third_party_body "$file" | grep -c .) -ge 3 ]] || fail "licenses/$name has no notices after its header"
    third_party_full_texts "$file" >/dev/null || fail "licenses/$name names a licence licenses/texts lacks"
done
pass "${#components[@]} component files, each with its header, notices and the whole texts of what they name"

out=$WORK/THIRD-PARTY.txt
write_third_party "$out" libsndfile=1.2.0-1+deb12u1 sdl2 mpg123 gcc-runtime libsndfile || fail "write_third_party failed"
headings=$(grep -E '^[0-9]+\. ' "$out" | grep -E '^[0-9]+\. (Natural|world-atlas|libsndfile|SDL|libmpg123|the GCC)')
[[ $(sed -n 1p <<<"$headings") == "1. Natural Earth"* && $(sed -n 2p <<<"$headings") == "2. world-atlas"* ]] ||
    fail "the map's sources do not come first: $headings"
[[ $(grep -c '^[0-9]*\. libsndfile' "$out") == 1 ]] || fail "libsndfile, given twice, is not written once"
grep -qF 'https://snapshot.debian.org/package/libsndfile/1.2.0-1%2Bdeb12u1/' "$out" ||
    fail "no address of libsndfile's source version"
grep -qF 'apt-get source libsndfile=1.2.0-1+deb12u1' "$out" || fail "no apt-get source of libsndfile's version"
grep -qF "Debian's source package libsdl2 (apt-get source libsdl2)" "$out" || fail "SDL's source package is not named"
grep -q 'Copyright: 1999-20[0-9][0-9], Erik de Castro Lopo' "$out" || fail "libsndfile's notice is missing"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$out" || fail "the GCC runtime's exception is missing"
grep -q 'Michael Bostock' "$out" || fail "world-atlas's notice is missing"
for text in LGPL-2.1 LGPL-2 Apache-2.0 GPL-2 GPL-3; do
    [[ $(grep -c "^The whole text of $text " "$out") == 1 ]] || fail "the whole text of $text is not there once"
done
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$out" || fail "the LGPL's text is not the LGPL"
grep -q 'rebuild' "$out" || fail "the LGPL libraries' relinking is not explained"
pass "THIRD-PARTY.txt: the map first, each component once with its source version, each licence text once"

write_third_party "$WORK/again.txt" libsndfile=1.2.0-1+deb12u1 sdl2 mpg123 gcc-runtime libsndfile
cmp -s "$out" "$WORK/again.txt" || fail "the same arguments wrote different bytes"
write_third_party "$WORK/web.txt" tinyxml2 emscripten
grep -q 'rebuild' "$WORK/web.txt" && fail "a file without LGPL libraries speaks of relinking them"
pass "the same arguments write the same bytes; relinking is explained only where LGPL code is linked"

write_third_party "$WORK/unknown.txt" sdl2 no-such-library 2>"$WORK/unknown.err"
[[ $? == 2 && ! -e $WORK/unknown.txt ]] || fail "an unknown component: status not 2, or a file written"
grep -q 'no licence file licenses/no-such-library' "$WORK/unknown.err" || fail "an unknown component is not named"
pass "an unknown component is refused by name, nothing written"

printf 'libsdl2_2.26.5%%2bdfsg-1.dsc\ntinyxml2_9.0.0%%2bdfsg-3.1.dsc\n' >"$WORK/sources.txt"
[[ $(third_party_with_versions "$WORK/sources.txt" sdl2 tinyxml2 winpthreads | paste -sd ' ') == \
    "sdl2=2.26.5+dfsg-1 tinyxml2=9.0.0+dfsg-3.1 winpthreads" ]] ||
    fail "versions from a sources list: $(third_party_with_versions "$WORK/sources.txt" sdl2 tinyxml2 winpthreads)"
pass "versions read from a build's list of .dsc files"

copyright=$WORK/copyright
write_debian_copyright "$copyright" "$ROOT/scripts/package/copyright" || fail "write_debian_copyright failed"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not DEP-5"
named=$(grep -E '^License: .* ?' "$copyright" | sed 's/^License: //' | tr ' ' '\n' | grep -vx 'and' | sort -u)
stand_alone=$(awk 'prev == "" && /^License: / { print substr($0, 10) } { prev = $0 }' "$copyright" | sort)
[[ $(sort -u <<<"$stand_alone") == "$stand_alone" ]] || fail "a licence has two stand-alone paragraphs: $stand_alone"
[[ $named == "$(sort -u <<<"$stand_alone")" ]] || fail "licences named: $(echo $named); stand-alone: $(echo $stand_alone)"
grep -q '^ Attribution 4.0 International$' "$copyright" || fail "no CC BY 4.0 text"
awk 'prev == "" && $0 == "License: Expat" { getline; print; exit } { prev = $0 }' "$copyright" |
    grep -q '^ Permission is hereby granted' || fail "no Expat text"
grep -q '^Files: bin/data/images/world.vec' "$copyright" || fail "the map's paragraph does not name its source path"
grep -qi 'Vesmar-release' "$copyright" && fail "the old invented licence is still there"
pass "the Debian copyright file: DEP-5, by source paths, every licence named has one stand-alone text"
exit $status
