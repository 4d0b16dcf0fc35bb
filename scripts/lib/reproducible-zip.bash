# Zips a folder so that the same files make the same archive, byte for byte, whoever builds it and whenever:
# every entry dated SOURCE_DATE_EPOCH (by default the time of the checkout's last commit), in the C locale's order
# of its path, with the same permissions (rw-r--r--, rwxr-xr-x for folders and programs) and no extra fields
# (owner, extended times). Sourced by the build scripts.
#   reproducible_zip ARCHIVE PARENT FOLDER    zips PARENT/FOLDER as FOLDER/... into ARCHIVE (an absolute path)
# The files' own times and modes in PARENT/FOLDER are set to what the archive holds.
reproducible_zip() {
    local archive=$1 parent=$2 folder=$3 epoch
    epoch=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || true)}
    epoch=${epoch:-946684800}  # outside a checkout, and without SOURCE_DATE_EPOCH: 2000-01-01
    rm -f "$archive"
    (
        cd "$parent" &&
            chmod -R u=rwX,go=rX "$folder" &&
            find "$folder" -exec touch -h -d "@$epoch" {} + &&
            find "$folder" | LC_ALL=C sort | TZ=UTC zip -q -9 -X -@ "$archive"
    )
}
