# Debian roots made with mmdebstrap, and commands run inside them (sourced by the portable archive's scripts; not
# run on its own). Both need root: mmdebstrap's root mode, and a private mount namespace for chroot's mounts.
#   make_debian_root SUITE FOLDER PACKAGE...   a root of Debian SUITE (bullseye, bookworm, trixie) with apt and
#                                              PACKAGE... installed, in FOLDER (missing or empty), from that
#                                              release's own archive, updates and security updates
#   in_root FOLDER [HOST_PATH=ROOT_PATH]... -- COMMAND...
#                                              COMMAND inside the root, with each HOST_PATH bound at ROOT_PATH, and
#                                              /proc, /dev and /tmp/.X11-unix (an X server's sockets) as the host's;
#                                              the environment is the root's own (PATH, HOME=/root, LANG=C.UTF-8)
#                                              plus what COMMAND sets itself with env. The mounts live in a mount
#                                              namespace of their own, so they end with COMMAND whatever happens.

make_debian_root() {
    local suite=$1 folder=$2
    shift 2
    if [[ $(id -u) != 0 ]]; then
        echo "a Debian root needs root (mmdebstrap, chroot)" >&2
        return 1
    fi
    command -v mmdebstrap >/dev/null || apt-get -o DPkg::Lock::Timeout=900 install -y -qq mmdebstrap >/dev/null
    local include
    include=$(IFS=,; echo "$*")
    mkdir -p "$folder"
    nice mmdebstrap --quiet --variant=apt ${include:+--include="$include"} "$suite" "$folder" \
        "deb http://deb.debian.org/debian $suite main" \
        "deb http://deb.debian.org/debian $suite-updates main" \
        "deb http://deb.debian.org/debian-security $suite-security main"
}

in_root() {
    local folder=$1 binds=()
    shift
    while [[ $# -gt 0 && $1 != -- ]]; do
        binds+=("$1")
        shift
    done
    shift
    unshare --mount --propagation private -- bash -euc '
        root=$1 count=$2
        shift 2
        for ((i = 0; i < count; i++)); do
            mkdir -p "$root${1#*=}"
            mount --bind "${1%%=*}" "$root${1#*=}"
            shift
        done
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        if [[ -d /tmp/.X11-unix ]]; then
            mkdir -p "$root/tmp/.X11-unix"
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        fi
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
        in_root "$folder" "${#binds[@]}" "${binds[@]}" "$@"
}
