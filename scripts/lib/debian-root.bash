# Roots of a Debian release, for building and testing the Debian package of a release other than this machine's,
# and for installing a package where nothing but its own dependencies is (sourced; nothing runs on its own).
# Needs root (mmdebstrap's root mode, chroot and mounts) and the network to Debian's archive.
#   debian_root_tar SUITE NAME [SETUP]   prints the path of a cached tarball of a plain root of SUITE (bookworm,
#                                        trixie: mmdebstrap --variant=apt, only apt and what it needs), with SETUP
#                                        (a command, run inside once, with the files of $debian_root_key_files
#                                        copied into /tmp/setup/) done; made the first time, reused after: cached
#                                        under NAME and a key of SETUP and those files (one a NAME and SUITE: an
#                                        earlier recipe's goes when a new one is made)
#   debian_root_enter TARBALL            unpacks it into a new folder (printed in $debian_root), mounts /proc and
#                                        /dev there; debian_root_leave unmounts and removes it (the caller's trap)
#   debian_root_run COMMAND              runs COMMAND (bash -c) inside, as root, with a clean environment
#   debian_codename                      this machine's release (bookworm, trixie...; empty when unknown)
# Roots kept as folders, entered many times and side by side (the portable archive's build and test roots):
#   debian_root_folder SUITE FOLDER PACKAGE...   a plain root of SUITE (bullseye too) with PACKAGE... installed,
#                                        made in FOLDER (missing or empty)
#   debian_root_in FOLDER [HOST_PATH=ROOT_PATH]... -- COMMAND...
#                                        COMMAND inside the root, with each HOST_PATH bound at ROOT_PATH, and /proc,
#                                        /dev and /tmp/.X11-unix (an X server's sockets) as the host's; the
#                                        environment is the root's own (PATH, HOME=/root, LANG=C.UTF-8) plus what
#                                        COMMAND sets itself with env. The mounts live in a mount namespace of
#                                        their own, so they end with COMMAND whatever happens, and the folder is
#                                        left as it was but for the mount points.
debian_root_cache=${LUMARET_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumaret/roots}
debian_root_key_files=()
debian_root=

debian_codename() { ( . /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}" ) || true; }

# mmdebstrap's plain root of SUITE at OUTPUT (a .tar, or a folder) with PACKAGE... besides apt: the release's
# archive with its updates and security updates, as a machine of that release has them.
debian_root_mmdebstrap() {  # suite, output, then packages
    local suite=$1 output=$2 include
    shift 2
    command -v mmdebstrap >/dev/null || apt-get install -y -qq mmdebstrap >/dev/null
    include=$(IFS=,; echo "$*")
    nice mmdebstrap --quiet --variant=apt ${include:+--include="$include"} "$suite" "$output" \
        "deb http://deb.debian.org/debian $suite main" "deb http://deb.debian.org/debian $suite-updates main" \
        "deb http://deb.debian.org/debian-security $suite-security main"
}

debian_root_tar() {
    local suite=$1 name=$2 setup=${3:-} key tar
    key=$( { echo "$suite $setup"; cat "${debian_root_key_files[@]}" /dev/null; } | sha256sum | cut -c1-16)
    tar=$debian_root_cache/$name-$suite-$key.tar
    mkdir -p "$debian_root_cache"
    exec 8>"$tar.lock"
    flock 8
    if [[ ! -s $tar ]]; then
        echo "debian-root: making the $suite root $name once (mmdebstrap --variant=apt; a few minutes)..." >&2
        rm -f "$tar.part.tar"
        debian_root_mmdebstrap "$suite" "$tar.part.tar" >&2 ||
            { echo "debian-root: mmdebstrap could not make the $suite root" >&2; rm -f "$tar.part.tar"; return 1; }
        if [[ -n $setup ]]; then
            debian_root_enter "$tar.part.tar" || return 1
            mkdir -p "$debian_root/tmp/setup"
            [[ ${#debian_root_key_files[@]} == 0 ]] || cp "${debian_root_key_files[@]}" "$debian_root/tmp/setup/"
            debian_root_run "$setup" >&2 || { echo "debian-root: the $suite root's set-up failed: $setup" >&2
                debian_root_leave; rm -f "$tar.part.tar"; return 1; }
            debian_root_unmount
            rm -rf "$tar.part.tar" "$debian_root/tmp/setup" "$debian_root"/var/lib/apt/lists/* \
                "$debian_root"/var/cache/apt/archives/*.deb
            tar -C "$debian_root" --numeric-owner -cf "$tar.part.tar" . || return 1
            debian_root_leave
        fi
        mv "$tar.part.tar" "$tar"
        # A root of an earlier recipe is of no more use (each is over a gigabyte).
        find "$debian_root_cache" -maxdepth 1 -name "$name-$suite-*.tar" ! -name "$(basename "$tar")" -delete
    fi
    flock -u 8
    echo "$tar"
}

debian_root_enter() {
    debian_root=$(mktemp -d /var/tmp/lumaret-root.XXXXXX)
    tar -C "$debian_root" -xf "$1" || return 1
    cp /etc/resolv.conf "$debian_root/etc/resolv.conf" 2>/dev/null || true
    mkdir -p "$debian_root/proc" "$debian_root/dev"
    mount -t proc proc "$debian_root/proc" && mount --rbind /dev "$debian_root/dev" && mount --make-rslave "$debian_root/dev"
}

debian_root_unmount() {  # every mount under the root, the deepest first
    [[ -n $debian_root ]] || return 0
    local target
    findmnt -rn -o TARGET | grep "^$debian_root/" | sort -r | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
    done
}

debian_root_leave() {
    [[ -n $debian_root && -d $debian_root ]] || return 0
    debian_root_unmount
    # Never delete through a mount that is still there.
    if findmnt -rn -o TARGET | grep -q "^$debian_root"; then
        echo "debian-root: $debian_root still has mounts; left in place" >&2
    else
        rm -rf "$debian_root"
    fi
    debian_root=
}

debian_root_run() {
    chroot "$debian_root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games bash -c "$1"
}

debian_root_folder() {
    local suite=$1 folder=$2
    shift 2
    [[ $(id -u) == 0 ]] || { echo "debian-root: a Debian root needs root (mmdebstrap, chroot)" >&2; return 1; }
    mkdir -p "$folder"
    debian_root_mmdebstrap "$suite" "$folder" "$@"
}

debian_root_in() {
    local folder=$1 binds=()
    shift
    while [[ $# -gt 0 && $1 != -- ]]; do
        binds+=("$1")
        shift
    done
    shift
    # The root's mounts go into a mount namespace of their own, so they vanish with the command and never show in
    # the machine's. Where / is no mount point (inside another chroot, such as a new machine's test root) that
    # namespace cannot be made private: the mounts are then made here and taken down when the command ends.
    local body='
        root=$1 count=$2
        shift 2
        mounted=()
        if [[ -n ${UNMOUNT_AT_END:-} ]]; then
            trap '"'"'for ((j = ${#mounted[@]} - 1; j >= 0; j--)); do umount -Rl "${mounted[j]}"; done'"'"' EXIT
        fi
        for ((i = 0; i < count; i++)); do
            mkdir -p "$root${1#*=}"
            mount --bind "${1%%=*}" "$root${1#*=}"
            mounted+=("$root${1#*=}")
            shift
        done
        mount -t proc proc "$root/proc"
        mounted+=("$root/proc")
        mount --rbind /dev "$root/dev"
        mounted+=("$root/dev")
        if [[ -d /tmp/.X11-unix ]]; then
            mkdir -p "$root/tmp/.X11-unix"
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
            mounted+=("$root/tmp/.X11-unix")
        fi
        chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"'
    if mountpoint -q /; then
        unshare --mount --propagation private -- bash -euc "$body" debian_root_in "$folder" "${#binds[@]}" "${binds[@]}" "$@"
    else
        UNMOUNT_AT_END=1 bash -euc "$body" debian_root_in "$folder" "${#binds[@]}" "${binds[@]}" "$@"
    fi
}
