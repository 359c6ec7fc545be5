#!/bin/sh
# Installs the Debian packages the build, the tests and the run need, when any
# is missing. As root it runs apt-get; otherwise it prints the line to run.
set -e

PACKAGES="make cmake python3 g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick googletest"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

line="apt-get -o DPkg::Lock::Timeout=600 install -y$missing"
if [ "$(id -u)" != 0 ]; then
    echo "tarnwick: these packages are missing:$missing" >&2
    echo "tarnwick: install them as root with:" >&2
    echo "    apt-get update && $line" >&2
    exit 1
fi
echo "tarnwick: installing$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -qq
$line >/dev/null
