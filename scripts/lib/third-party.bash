# The licences of what a release file links or includes (sourced by the release builds; nothing runs on its own).
# Each component is a file of licenses/ (its format: licenses/README.md).
#   write_third_party OUTPUT_FILE COMPONENT...
#       writes OUTPUT_FILE (a release's THIRD-PARTY.txt): what the file is, then each component in the order given
#       (what it is, its licence, where its source is, its copyright notices and licences), then the whole text of
#       each licence they name once (their notices name them as files of Debian's /usr/share/common-licenses). The map's sources (natural-earth, world-atlas) come first in every file, as
#       every release carries the show. A COMPONENT may name the Debian source version it was built from,
#       libsndfile=1.2.0-1+deb12u1, which then points at that version's sources in Debian's archive.
#   write_debian_copyright OUTPUT_FILE TEMPLATE
#       writes the Debian package's copyright file (DEP-5): TEMPLATE (its header and Files paragraphs, by source
#       path), then the stand-alone License paragraphs they name, from LICENSE and licenses/ (Expat, CC-BY-4.0,
#       ISC, public-domain)
#   third_party_with_versions SOURCES_FILE COMPONENT...
#       prints each COMPONENT, one a line, as COMPONENT=VERSION where SOURCES_FILE (the .dsc file names a build of
#       Debian's sources used, one a line: the libraries' cache's sources.txt) names its Debian source package
#   third_party_components    the names licenses/ knows, one a line
# A name licenses/ does not know is an error (status 2, nothing written): a release must not ship a library
# without its licence. The output depends on nothing but the arguments and licenses/, so builds of one commit
# write the same bytes.

third_party_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../licenses" && pwd)

third_party_components() {
    local file
    for file in "$third_party_dir"/*; do
        [[ -f $file && $(basename "$file") != README.md ]] && basename "$file"
    done
}

third_party_with_versions() {
    local sources=$1 component source version
    shift
    for component in "$@"; do
        source=$(third_party_field "$third_party_dir/$component" Debian-Source 2>/dev/null)
        source=${source%% *}
        # .dsc names carry the version URL-encoded (%2b for +) and without its epoch.
        version=$([[ -n $source && -f $sources ]] && sed -n "s/^${source}_\(.*\)\.dsc\$/\1/p" "$sources" |
            sed 's/%2[bB]/+/g; s/%3[aA]/:/g; s/%7[eE]/~/g' | head -n 1)
        echo "$component${version:+=$version}"
    done
}

# The licences whose whole text goes with a component: those its notices name as a file of Debian's
# /usr/share/common-licenses (GPL and LGPL are the latest versions' other names there), one a line.
third_party_full_texts() {  # file
    local name
    for name in $(third_party_body "$1" | grep -oE 'common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' | sort -u); do
        name=${name#common-licenses/}
        [[ -e $third_party_dir/texts/$name ]] || {
            echo "write_third_party: licenses/$(basename "$1") names $name, which licenses/texts lacks" >&2
            return 2
        }
        basename "$(readlink -f "$third_party_dir/texts/$name")"
    done | sort -u
}

# The value of FIELD in the header of a component's file.
third_party_field() {  # file field
    sed -n "/^---\$/q; s/^$2: *//p" "$1"
}

write_third_party() {
    local output=${1:?write_third_party: an output file}
    shift
    local -a names=(natural-earth world-atlas) versions=("" "")
    local component name version file
    for component in "$@"; do
        name=${component%%=*}
        version=
        [[ $component == *=* ]] && version=${component#*=}
        [[ -f $third_party_dir/$name && $name != README.md ]] || {
            echo "write_third_party: no licence file licenses/$name (known: $(third_party_components | paste -sd ' '))" >&2
            return 2
        }
        [[ " ${names[*]} " == *" $name "* ]] && continue
        names+=("$name")
        versions+=("$version")
    done

    local tmp=$output.part lgpl=false
    for name in "${names[@]}"; do
        [[ $(third_party_field "$third_party_dir/$name" License) == *LGPL* ]] && lgpl=true
    done
    {
        cat <<'TEXT'
Lumaret by Vesmar: the other works in this release
==================================================

Lumaret itself is under the licences in LICENSE: MIT for the code, CC BY 4.0 for the show. This release also holds
the works below, each under its own licence: what it is, where its source is, and its authors' copyright notices
and licences as Debian ships them. The whole texts of the licences they name follow at the end.

TEXT
        for i in "${!names[@]}"; do
            printf '  %2d. %s\n' $((i + 1)) "$(third_party_field "$third_party_dir/${names[i]}" Component)"
        done
        $lgpl && cat <<'TEXT'

The libraries under the GNU LGPL are linked into the programs. Lumaret's complete source is free (MIT) and builds
each release file from Debian's source packages of these libraries (scripts/ in the source), so anyone may rebuild
the programs with a changed version of any of them; the source is published with every release on Vesmar's page
(https://vesmar.example.org/, an example address), and Debian's archive keeps each library's source version
named here.
TEXT
        local i full texts=() source
        for i in "${!names[@]}"; do
            file=$third_party_dir/${names[i]}
            printf '\n%s\n' "$(printf '%*s' 114 '' | tr ' ' '=')"
            printf '%d. %s\n' $((i + 1)) "$(third_party_field "$file" Component)"
            printf '   Licence: %s\n' "$(third_party_field "$file" License)"
            printf '   Source:  %s\n' "$(third_party_field "$file" Upstream)"
            source=$(third_party_field "$file" Debian-Source)
            if [[ -n $source && -n ${versions[i]} ]]; then
                printf '            built from Debian'"'"'s source package %s %s: apt-get source %s=%s,\n' \
                    "${source%% *}" "${versions[i]}" "${source%% *}" "${versions[i]}"
                printf '            or https://snapshot.debian.org/package/%s/%s/\n' "${source%% *}" \
                    "$(sed 's/+/%2B/g; s/:/%3A/g' <<<"${versions[i]}")"
            elif [[ -n $source ]]; then
                printf "            Debian's source package %s (apt-get source %s)\n" "$source" "${source%% *}"
            fi
            printf '   In:      %s\n\n' "$(third_party_field "$file" In)"
            third_party_body "$file"
            for full in $(third_party_full_texts "$file"); do
                [[ " ${texts[*]} " == *" $full "* ]] || texts+=("$full")
            done
        done
        for full in "${texts[@]}"; do
            printf '\n%s\n' "$(printf '%*s' 114 '' | tr ' ' '=')"
            printf 'The whole text of %s (what /usr/share/common-licenses/%s is on Debian)\n\n' "$full" "$full"
            cat "$third_party_dir/texts/$full"
        done
    } >"$tmp" || { rm -f "$tmp"; return 1; }
    mv "$tmp" "$output"
}

# The body of a component's file: what follows its header.
third_party_body() {  # file
    sed '1,/^---$/d' "$1"
}
# Stand-alone DEP-5 License paragraph: NAME, then the text on standard input, each line indented, blank lines ".".
debian_license_paragraph() {  # name
    printf '\nLicense: %s\n' "$1"
    sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /'
}

write_debian_copyright() {
    local output=${1:?write_debian_copyright: an output file} template=${2:?write_debian_copyright: a template}
    local license=$third_party_dir/../LICENSE tmp=$output.part
    {
        cat "$template"
        sed -n '/^Permission is hereby granted, free of charge/,/OTHER DEALINGS IN THE SOFTWARE\.$/p' "$license" |
            debian_license_paragraph Expat
        sed -n '/^Attribution 4.0 International$/,$p' "$license" | debian_license_paragraph CC-BY-4.0
        third_party_body "$third_party_dir/world-atlas" | sed '1,2d' | debian_license_paragraph ISC
        third_party_body "$third_party_dir/natural-earth" | debian_license_paragraph public-domain
    } >"$tmp" || { rm -f "$tmp"; return 1; }
    mv "$tmp" "$output"
}
