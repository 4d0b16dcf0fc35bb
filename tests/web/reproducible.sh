#!/usr/bin/env bash
# The browser page builds the same bytes from the same sources, as the published checksums need:
#   1. the show's data packed twice (scripts/web/package-data), into folders made at other times, gives the same
#      files, the packager's package id among them;
#   2. the page zipped twice (scripts/lib/reproducible-zip.bash), from copies with other file times, permissions
#      and an other order of creation, gives the same archive, dated SOURCE_DATE_EPOCH.
# Usage: bash tests/web/reproducible.sh <source root> <built page folder (dist/web)>
set -uo pipefail
ROOT=$(cd "${1:?usage: $0 <source root> <page folder>}" && pwd)
PAGE=$(cd "${2:?usage: $0 <source root> <page folder>}" && pwd)
WORK=$(mktemp -d /tmp/lumaret-web-reproducible.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
pass() { echo "ok: $*"; }

for copy in one two; do
    mkdir -p "$WORK/$copy"
    cp "$PAGE/index.html" "$PAGE/lumaret.js" "$PAGE/lumaret.wasm" "$WORK/$copy/"
    # The second copy of the data is made file by file in reverse order, so that its folders list differently.
    if [[ $copy == two ]]; then
        (cd "$ROOT/bin/data" && find . -type f | sort -r | while read -r file; do
            mkdir -p "$WORK/data-two/$(dirname "$file")" && cp "$file" "$WORK/data-two/$file"
        done)
        data=$WORK/data-two
        sleep 1
    else
        data=$ROOT/bin/data
    fi
    "$ROOT/scripts/web/package-data" "$data" "$WORK/$copy" || fail "package-data failed"
done
same=1
for file in lumaret.data lumaret-data.js lumaret-data.json index.html; do
    cmp -s "$WORK/one/$file" "$WORK/two/$file" || { fail "two packings of the same data differ in $file"; same=0; }
done
((same)) && pass "two packings of the same data are the same bytes ($(stat -c %s "$WORK/one/lumaret.data") bytes of data)"

source "$ROOT/scripts/lib/reproducible-zip.bash"
mkdir -p "$WORK/a" "$WORK/b"
cp -r "$PAGE" "$WORK/a/lumaret-web"
(umask 077 && cp -r "$PAGE" "$WORK/b/lumaret-web")
touch -d '2001-02-03 04:05:06' "$WORK/b/lumaret-web/index.html"
chmod 600 "$WORK/b/lumaret-web/lumaret.js"
SOURCE_DATE_EPOCH=1700000000 reproducible_zip "$WORK/a.zip" "$WORK/a" lumaret-web
sleep 1
SOURCE_DATE_EPOCH=1700000000 reproducible_zip "$WORK/b.zip" "$WORK/b" lumaret-web
if ! cmp -s "$WORK/a.zip" "$WORK/b.zip"; then
    fail "two zips of the same page differ"
elif ! TZ=UTC unzip -Z -T "$WORK/a.zip" | grep -q ' 20231114\.221320 lumaret-web/index.html$'; then
    fail "the zip's entries are not dated SOURCE_DATE_EPOCH: $(TZ=UTC unzip -Z -T "$WORK/a.zip" | grep index.html)"
else
    pass "two zips of the same page are the same bytes ($(stat -c %s "$WORK/a.zip") bytes)"
fi
exit $status
