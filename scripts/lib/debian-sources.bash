# Debian's source packages for the cross builds' libraries (sourced by scripts/windows/build-deps and
# scripts/web/build-deps; not run on its own).
#
# Sources are read through a private apt state under $cache_root/apt (its own lists, derived at run time from this
# machine's own package source files with "deb" turned into "deb-src"), so the system's apt setup is left alone.
#   source_package_dscs PACKAGE...   the .dsc file names (which carry the versions), one a line, in that order
#   fetch_source PACKAGE             downloads into $work/src and unpacks with Debian's patches; prints the folder
# The caller sets cache_root (and work before fetch_source) and defines log.

apt_dir=$cache_root/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User="$(id -un)" -o Acquire::Retries=3)

derive_sources() {
    local file
    rm -f "$apt_dir"/sources.list.d/*
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
    done
}

# The source lists are refreshed when they are missing or a day old.
source_package_dscs() {
    if [[ -z $(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -n 1) ]]; then
        derive_sources
        log "reading Debian's source package lists"
        apt-get "${apt_options[@]}" update -qq >"$apt_dir/update.log" 2>&1 ||
            log "apt-get update reported errors (see $apt_dir/update.log); going on with what it read"
    fi
    apt-get "${apt_options[@]}" source --print-uris "$@" 2>/dev/null | grep -oE "[^/']+\.dsc'" | tr -d "'"
}

# Where the archive serves the upstream tarball but not Debian's packaging (libepoxy's here), the upstream
# tarball alone is unpacked.
fetch_source() {
    local package=$1 dsc dir
    (cd "$work/src" && apt-get "${apt_options[@]}" source --download-only "$package" >"fetch-$package.log" 2>&1) || true
    dsc=$(cd "$work/src" && ls -1 "${package}"_*.dsc | head -n 1)
    dir=$work/src/$package
    if (cd "$work/src" && dpkg-source --no-check -x "$dsc" "$dir" >>"fetch-$package.log" 2>&1); then
        echo "$dir"
        return
    fi
    local orig
    orig=$(cd "$work/src" && ls -1 "${package}"_*.orig.tar.* 2>/dev/null | head -n 1)
    if [[ -z $orig ]]; then
        log "the sources of $package could not be fetched (see $work/src/fetch-$package.log)"
        exit 1
    fi
    log "$package: Debian's packaging could not be fetched; building the upstream tarball $orig"
    rm -rf "$dir"
    mkdir -p "$dir"
    tar -xf "$work/src/$orig" -C "$dir" --strip-components=1
    echo "$dir"
}

# The cache folder of a recipe: named by a key hashed from standard input (the sources' .dsc names, the compiler's
# version and the recipe's files), so the same sources and recipe build once and anything new gets a new folder.
# Sets work and prefix. When the folder is complete, prints the prefix and ends the script; otherwise holds the
# folder's lock (a second caller waits, then finds it complete) and starts it afresh.
claim_cache_folder() {
    local key
    key=$(sha256sum | cut -c1-16)
    work=$cache_root/$key
    prefix=$work/prefix
    if [[ -f $work/complete ]]; then
        log "libraries cached in $work"
        echo "$prefix"
        exit 0
    fi
    mkdir -p "$work"
    exec 9>"$work/lock"
    flock 9
    if [[ -f $work/complete ]]; then
        echo "$prefix"
        exit 0
    fi
    rm -rf "$prefix" "$work/src" "$work/build"
    mkdir -p "$prefix" "$work/src" "$work/build"
}
