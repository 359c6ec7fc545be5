#!/usr/bin/env python3
"""Packs the program for Windows users: tarnwick.exe and a short read-me.

Usage: python3 tools/make-zip.py BUILD_DIR
Writes BUILD_DIR/tarnwick-3.0-win64.zip and prints its path.
"""
import os
import sys
import zipfile


def main(argv):
    build = argv[1]
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
    target = os.path.join(build, "tarnwick-3.0-win64.zip")
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
        z.write(os.path.join(build, "tarnwick.exe"), "tarnwick/tarnwick.exe")
        with open(os.path.join(source, "dist", "README.txt"), "rb") as f:
            # Windows users read it in Notepad: CR LF line ends.
            text = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        z.writestr("tarnwick/README.txt", text)
    print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
