#!/bin/sh
# Installs the Debian packages the build, the tests and the run need, when any
# is missing. As root it runs apt-get; otherwise it prints the line to run.
set -e

PACKAGES="make cmake python3 g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xserver-xephyr xdotool x11-utils imagemagick googletest wmctrl"
# The native build of the portable readers: clang with its sanitizers and
# libFuzzer, llvm-profdata and llvm-cov for coverage, GoogleTest for the host.
PACKAGES="$PACKAGES clang libclang-rt-14-dev llvm libgtest-dev"
# clang-tidy on the program's own code, in the check.
PACKAGES="$PACKAGES clang-tidy"
# Installed without the packages they recommend: the file manager the drop
# journeys drag from and the window managers of the real-desktop runs (openbox,
# and IceWM with its own panel and workspaces) need none of a desktop's services.
LEAN_PACKAGES="pcmanfm openbox icewm"

# Prints those of the named packages that are not installed.
missing_of() {
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            printf ' %s' "$p"
        fi
    done
}

missing=$(missing_of $PACKAGES)
lean=$(missing_of $LEAN_PACKAGES)
[ -z "$missing$lean" ] && exit 0

line="apt-get -o DPkg::Lock::Timeout=600 install -y$missing"
lean_line="apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends$lean"
if [ "$(id -u)" != 0 ]; then
    echo "tarnwick: these packages are missing:$missing$lean" >&2
    echo "tarnwick: install them as root with:" >&2
    [ -n "$missing" ] && echo "    apt-get update && $line" >&2
    [ -n "$lean" ] && echo "    apt-get update && $lean_line" >&2
    exit 1
fi
echo "tarnwick: installing$missing$lean"
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -qq
[ -z "$missing" ] || $line >/dev/null
[ -z "$lean" ] || $lean_line >/dev/null
