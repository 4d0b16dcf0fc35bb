#!/usr/bin/env bash
# scripts/web/card_tags.py, the link card's tags of the browser page, on small shows: the description is never
# empty, whatever texts the show has.
#   1. texts that fit are joined in script order, each once, up to 160 characters;
#   2. a first text longer than 160 characters is cut at a word, with an ellipsis;
#   3. a show without texts, or without a readable config.xml, is described by the page's title;
#   4. the texts are escaped as HTML attributes.
# Usage: bash tests/scripts/web_card_tags.sh <source root>
set -uo pipefail
ROOT=$(cd "${1:?usage: $0 <source root>}" && pwd)
WORK=$(mktemp -d /tmp/lumaret-card-tags.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
pass() { echo "ok: $*"; }

long=$(printf 'invitation%.0s ' {1..20})
# name, config.xml ("-" for none), the description wanted (an extended regular expression), apart by tabs
cases=(
    "texts that fit\t<scenes><scene><object type=\"text\" text=\"Corvessa 2012\"/><object type=\"text\" text=\"June 8th|Tampere\"/><object type=\"text\" text=\"Corvessa 2012\"/></scene></scenes>\t^Corvessa 2012 · June 8th, Tampere$"
    "a first text over 160 characters\t<scenes><scene><object type=\"text\" text=\"$long\"/></scene></scenes>\t^(invitation ){13}invitation…$"
    "no text\t<scenes><scene><object type=\"image\" image=\"world\"/></scene></scenes>\t^Lumaret: a real-time show"
    "no config.xml\t-\t^Lumaret: a real-time show"
    "a text with markup\t<scenes><scene><object type=\"text\" text=\"Tom &amp; Jerry &lt;3\"/></scene></scenes>\t^Tom &amp; Jerry &lt;3$"
)
for entry in "${cases[@]}"; do
    IFS=$'\t' read -r name config wanted <<<"$(printf '%b' "$entry")"
    dir=$WORK/${name// /-}
    mkdir -p "$dir/data"
    [[ $config == - ]] || printf '%s\n' "$config" >"$dir/data/config.xml"
    printf '<html><head><title>Lumaret</title>\n<!-- lumaret:card -->\n</head></html>\n' >"$dir/index.html"
    if ! python3 "$ROOT/scripts/web/card_tags.py" "$dir/data" "$dir/index.html" card.png 1200 630 icon.png \
        >"$dir/log" 2>&1; then
        fail "$name: card_tags.py failed: $(cat "$dir/log")"
        continue
    fi
    description=$(sed -n 's/^<meta name="description" content="\(.*\)">$/\1/p' "$dir/index.html")
    og=$(sed -n 's/^<meta property="og:description" content="\(.*\)">$/\1/p' "$dir/index.html")
    if [[ -z $description ]]; then
        fail "$name: the description is empty"
    elif ! grep -Eq "$wanted" <<<"$description"; then
        fail "$name: the description is \"$description\", not /$wanted/"
    elif [[ $og != "$description" ]]; then
        fail "$name: og:description \"$og\" is not the description"
    elif ((${#description} > 170)); then
        fail "$name: the description has ${#description} characters"
    else
        pass "$name: \"$description\""
    fi
done
exit $status
