#!/usr/bin/env python3
"""Write damaged (and a few sound) icon-holding files for the icon reader's tests.

Usage:  python3 tools/make-damaged-icons.py OUTDIR

Writes OUTDIR/<name> for every case below and OUTDIR/cases.txt, one line a case:

    <name> <count> <icon 0> <icon 1> ...

where <count> is the number of icons the file must be counted to hold and each
<icon n> is the fixture colour number (see tools/make-resources.py) that the
icon's every pixel must have, or "-" when the icon must be missing (the slot
shows its background alone).

The libraries are made here byte by byte (a DOS stub, PE headers and one
resource section), so every field can be damaged on purpose.  The sound
library holds three icon groups: "ALPHA" (colour 11), 5 (colour 12) and
9 (colour 13); named groups come first in the count.
"""
import importlib.util
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_resources", os.path.join(HERE, "make-resources.py"))
art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(art)

RT_ICON, RT_GROUP_ICON = 3, 14
SECTION_RVA, FILE_ALIGN = 0x1000, 0x200


def images_of(colour):
    c = art.fixture_colour(colour)
    return [art.Picture.solid(32, 32, c), art.Picture.solid(16, 16, c)]


def png_image(size, rgb):
    """A sound PNG of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(rgb) * size for _ in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Library:
    """Icon groups and images, laid out as a resource section."""

    def __init__(self):
        self.groups = []   # (name, [(entry bytes without id, image id)])
        self.icons = []    # (id, image bytes)

    def add_group(self, name, images):
        """images: list of (width, height, bits, bytes)"""
        entries = []
        for w, h, bits, data in images:
            image_id = len(self.icons) + 1
            self.icons.append((image_id, data))
            entries.append((struct.pack("<BBBBHHI", w % 256, h % 256, 0, 0, 1, bits, len(data)), image_id))
        self.groups.append((name, entries))

    def add_colour_group(self, name, colour):
        self.add_group(name, [(p.width, p.height, 32, art.icon_dib(p)) for p in images_of(colour)])

    def section(self):
        """The section's bytes and where its parts lie: a dict of offsets."""
        group_data = []
        for name, entries in self.groups:
            d = struct.pack("<HHH", 0, 1, len(entries))
            for entry, image_id in entries:
                d += entry + struct.pack("<H", image_id)
            group_data.append(d)
        types = [(RT_ICON, [(i, d) for i, d in self.icons]),
                 (RT_GROUP_ICON, [(n, d) for (n, _), d in zip(self.groups, group_data)])]
        # Named entries first in every directory, as linkers write them.
        for t in types:
            t[1].sort(key=lambda e: (0, e[0]) if isinstance(e[0], str) else (1, e[0]))
        at = {}
        off = 16 + 8 * len(types)
        for t, items in types:
            at[("type", t)] = off
            off += 16 + 8 * len(items)
        for t, items in types:
            for n, _ in items:
                at[("lang", t, n)] = off
                off += 16 + 8
        for t, items in types:
            for n, _ in items:
                at[("entry", t, n)] = off
                off += 16
        for t, items in types:
            for n, _ in items:
                if isinstance(n, str):
                    at[("name", t, n)] = off
                    off += 2 + 2 * len(n)
        for t, items in types:
            for n, d in items:
                off = (off + 3) & ~3
                at[("data", t, n)] = off
                off += len(d)
        out = bytearray(off)

        def directory(where, items):
            named = sum(1 for n, _ in items if isinstance(n, str))
            struct.pack_into("<IIHHHH", out, where, 0, 0, 0, 0, named, len(items) - named)
            return where + 16

        e = directory(0, types)
        for t, _ in types:
            struct.pack_into("<II", out, e, t, 0x80000000 | at[("type", t)])
            e += 8
        for t, items in types:
            e = directory(at[("type", t)], items)
            for n, d in items:
                name = 0x80000000 | at[("name", t, n)] if isinstance(n, str) else n
                struct.pack_into("<II", out, e, name, 0x80000000 | at[("lang", t, n)])
                e += 8
                le = directory(at[("lang", t, n)], [(0x409, None)])
                struct.pack_into("<II", out, le, 0x409, at[("entry", t, n)])
                struct.pack_into("<IIII", out, at[("entry", t, n)], SECTION_RVA + at[("data", t, n)], len(d), 0, 0)
                if isinstance(n, str):
                    s = n.encode("utf-16-le")
                    struct.pack_into("<H", out, at[("name", t, n)], len(n))
                    out[at[("name", t, n)] + 2:at[("name", t, n)] + 2 + len(s)] = s
                out[at[("data", t, n)]:at[("data", t, n)] + len(d)] = d
        return out, at

    def group_image_ids(self, name):
        for n, entries in self.groups:
            if n == name:
                return [i for _, i in entries]
        raise KeyError(name)


def pe_file(section, bits64=True):
    """A resource-only library around the section."""
    raw = bytes(section) + b"\0" * (-len(section) % FILE_ALIGN)
    optional_size = 240 if bits64 else 224
    head = bytearray(b"MZ" + b"\0" * 58 + struct.pack("<I", 0x40))
    head += b"PE\0\0" + struct.pack("<HHIIIHH", 0x8664 if bits64 else 0x14C, 1, 0, 0, 0, optional_size,
                                    0x2022 if bits64 else 0x2102)
    image_size = SECTION_RVA + ((len(section) + 0xFFF) & ~0xFFF)
    if bits64:
        opt = struct.pack("<HBBIIIIIQIIHHHHHHIIIIHHQQQQII", 0x20B, 1, 0, 0, len(raw), 0, 0, 0, 0x10000000,
                          0x1000, FILE_ALIGN, 6, 0, 0, 0, 6, 0, 0, image_size, FILE_ALIGN, 0, 2, 0,
                          0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    else:
        opt = struct.pack("<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII", 0x10B, 1, 0, 0, len(raw), 0, 0, 0, 0, 0x10000000,
                          0x1000, FILE_ALIGN, 4, 0, 0, 0, 4, 0, 0, image_size, FILE_ALIGN, 0, 2, 0,
                          0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    dirs = [(0, 0)] * 16
    dirs[2] = (SECTION_RVA, len(section))
    opt += b"".join(struct.pack("<II", a, s) for a, s in dirs)
    assert len(opt) == optional_size
    head += opt
    head += struct.pack("<8sIIIIIIHHI", b".rsrc", len(section), SECTION_RVA, len(raw), FILE_ALIGN, 0, 0, 0, 0,
                        0x40000040)
    head += b"\0" * (FILE_ALIGN - len(head))
    return bytes(head) + raw


def sound_library():
    lib = Library()
    lib.add_colour_group("ALPHA", 11)
    lib.add_colour_group(5, 12)
    lib.add_colour_group(9, 13)
    return lib


SOUND = ["3", "11", "12", "13"]
NO_FIVE = ["3", "11", "-", "13"]


def library_case(damage, bits64=True, lib=None):
    """A library's bytes after damage(section, offsets, lib) changed its section."""
    lib = lib or sound_library()
    section, at = lib.section()
    if damage:
        damage(section, at, lib)
    return pe_file(section, bits64)


def entry_of(at, kind, name):
    return at[("entry", kind, name)]


def on_images_of_five(change):
    """Applies change(section, data offset, entry offset) to every image of group 5."""
    def damage(section, at, lib):
        for image_id in lib.group_image_ids(5):
            change(section, at[("data", RT_ICON, image_id)], at[("entry", RT_ICON, image_id)])
    return damage


def poke(fmt, where, value):
    def change(section, data, entry):
        struct.pack_into(fmt, section, (data if where[0] == "d" else entry) + where[1], value)
    return change


def scrambled(section, at, lib):
    rnd = random.Random(1207)
    for i in range(len(section)):
        section[i] ^= rnd.randrange(1, 256)


def ne_file(groups):
    """A 16-bit library (NE) with the given icon groups: list of colour numbers."""
    icons, group_dirs = [], []
    for colour in groups:
        entries = b""
        for p in images_of(colour):
            data = art.icon_dib(p)
            icons.append(data)
            entries += struct.pack("<BBBBHHIH", p.width, p.height, 0, 0, 1, 32, len(data), len(icons))
        group_dirs.append(struct.pack("<HHH", 0, 1, len(images_of(colour))) + entries)
    shift = 4
    table = struct.pack("<H", shift)
    body_start = 0x200
    blobs, offset = [], body_start
    def place(data):
        nonlocal offset
        where = offset
        blobs.append((where, data))
        offset += (len(data) + 15) & ~15
        return where
    icon_places = [place(d) for d in icons]
    group_places = [place(d) for d in group_dirs]
    table += struct.pack("<HHI", 0x8000 | RT_ICON, len(icons), 0)
    for i, (where, d) in enumerate(zip(icon_places, icons)):
        table += struct.pack("<HHHHHH", where >> shift, (len(d) + 15) >> shift, 0x30, 0x8000 | (i + 1), 0, 0)
    table += struct.pack("<HHI", 0x8000 | RT_GROUP_ICON, len(group_dirs), 0)
    for i, (where, d) in enumerate(zip(group_places, group_dirs)):
        table += struct.pack("<HHHHHH", where >> shift, (len(d) + 15) >> shift, 0x30, 0x8000 | (i + 1), 0, 0)
    table += struct.pack("<H", 0)
    ne = bytearray(0x40)
    ne[0:2] = b"NE"
    struct.pack_into("<H", ne, 0x24, 0x40)  # resource table right after the header
    out = bytearray(b"MZ" + b"\0" * 58 + struct.pack("<I", 0x40)) + ne + table
    out += b"\0" * (offset - len(out))
    for where, data in blobs:
        out[where:where + len(data)] = data
    return bytes(out)


def ico_case(damage=None):
    data = bytearray(art.icon_file(images_of(21)))
    if damage:
        damage(data)
    return bytes(data)


def png_group(png_only):
    lib = sound_library()
    lib.groups = [g for g in lib.groups if g[0] != 5]
    imgs = [(256, 256, 32, png_image(256, art.fixture_colour(12)))]
    if png_only:
        imgs.append((32, 32, 32, png_image(32, art.fixture_colour(12))))
    else:
        imgs += [(p.width, p.height, 32, art.icon_dib(p)) for p in images_of(12)]
    lib.add_group(5, imgs)
    return lib


def cut(data, length):
    return data[:length]


def cases():
    sound = library_case(None)
    yield "sound64.dll", sound, SOUND
    yield "sound32.dll", library_case(None, bits64=False), SOUND
    # Icon group directories.
    yield "group-count-past.dll", library_case(
        lambda s, at, lib: struct.pack_into("<H", s, at[("data", RT_GROUP_ICON, 5)] + 4, 200)), NO_FIVE
    yield "group-count-zero.dll", library_case(
        lambda s, at, lib: struct.pack_into("<H", s, at[("data", RT_GROUP_ICON, 5)] + 4, 0)), NO_FIVE
    yield "group-truncated.dll", library_case(
        lambda s, at, lib: struct.pack_into("<I", s, entry_of(at, RT_GROUP_ICON, 5) + 4, 4)), NO_FIVE
    yield "group-size-zero.dll", library_case(
        lambda s, at, lib: struct.pack_into("<I", s, entry_of(at, RT_GROUP_ICON, 5) + 4, 0)), NO_FIVE
    yield "group-offset-past.dll", library_case(
        lambda s, at, lib: struct.pack_into("<I", s, entry_of(at, RT_GROUP_ICON, 5), 0x7FFF0000)), NO_FIVE
    yield "group-type-wrong.dll", library_case(
        lambda s, at, lib: struct.pack_into("<H", s, at[("data", RT_GROUP_ICON, 5)] + 2, 2)), NO_FIVE
    # Images.
    for name, change in [("image-size-zero", poke("<I", ("e", 4), 0)),
                         ("image-offset-past", poke("<I", ("e", 0), 0x7FFF0000)),
                         ("image-size-past", poke("<I", ("e", 4), 0x10000000)),
                         ("image-mask-cut", lambda s, d, e: struct.pack_into(
                             "<I", s, e + 4, struct.unpack_from("<I", s, e + 4)[0] - 1)),
                         ("header-size", poke("<I", ("d", 0), 0xFFFFFFF0)),
                         ("header-width", poke("<i", ("d", 4), 0)),
                         ("header-height", poke("<i", ("d", 8), 0x7FFFFFFF)),
                         ("header-negative", poke("<i", ("d", 4), -32)),
                         ("header-bits", poke("<H", ("d", 14), 7)),
                         ("header-colours", poke("<I", ("d", 32), 0x10000000)),
                         ("header-compression", poke("<I", ("d", 16), 9))]:
        yield name + ".dll", library_case(on_images_of_five(change)), NO_FIVE
    yield "png-only.dll", library_case(None, lib=png_group(True)), NO_FIVE
    yield "png-and-bitmap.dll", library_case(None, lib=png_group(False)), SOUND
    # The resource tree.
    yield "scrambled.dll", library_case(scrambled), ["0"]
    yield "type-count-past.dll", library_case(lambda s, at, lib: struct.pack_into("<H", s, 14, 0xFFFF)), ["0"]
    yield "group-count-dir-past.dll", library_case(
        lambda s, at, lib: struct.pack_into("<H", s, at[("type", RT_GROUP_ICON)] + 14, 0xFFFF)), ["0"]
    # The group type's directory leads back to the root: what it finds there are
    # the two types, neither of which is a sound group.
    yield "cycle-root.dll", library_case(
        lambda s, at, lib: struct.pack_into("<I", s, 16 + 8 + 4, 0x80000000)), ["2", "-", "-"]
    # Group 5's language directory is the groups' own directory.
    yield "cycle-group.dll", library_case(
        lambda s, at, lib: struct.pack_into("<I", s, at[("type", RT_GROUP_ICON)] + 16 + 8 + 4,
                                            0x80000000 | at[("type", RT_GROUP_ICON)])), NO_FIVE
    yield "deeper.dll", library_case(
        lambda s, at, lib: struct.pack_into("<I", s, at[("lang", RT_GROUP_ICON, 5)] + 16 + 4,
                                            0x80000000 | at[("lang", RT_GROUP_ICON, 5)])), NO_FIVE
    # The file around the section.
    yield "cut-in-section.dll", cut(sound, FILE_ALIGN + 40), ["0"]
    yield "cut-in-headers.dll", cut(sound, 0x90), ["0"]
    head = bytearray(sound)
    struct.pack_into("<I", head, 0x40 + 24 + 240 + 20, 0x7FFFFFF0)
    yield "section-past-end.dll", bytes(head), ["0"]
    head = bytearray(sound)
    struct.pack_into("<I", head, 0x40 + 24 + 112 + 16, 0x50000)
    yield "resource-outside.dll", bytes(head), ["0"]
    head = bytearray(sound)
    struct.pack_into("<H", head, 0x40 + 6, 0xFFFF)
    yield "sections-many.dll", bytes(head), ["0"]
    yield "empty.dll", b"", ["0"]
    yield "text.dll", b"just some text, no program at all\r\n", ["0"]
    # 16-bit libraries.
    yield "sound16.dll", ne_file([31, 32]), ["2", "31", "32"]
    yield "cut16.dll", cut(ne_file([31, 32]), 0x200 + 100), ["2", "-", "-"]
    # Icon files.
    yield "sound.ico", ico_case(), ["1", "21"]
    yield "cut.ico", ico_case(lambda d: d.__delitem__(slice(100, None))), ["1", "-"]
    # Entries past the sound ones, read from the image bytes, are refused one by one.
    yield "ico-count-past.ico", ico_case(lambda d: struct.pack_into("<H", d, 4, 50)), ["1", "21"]
    yield "ico-count-past-end.ico", ico_case(lambda d: struct.pack_into("<H", d, 4, 0xFFFF)), ["1", "-"]
    yield "ico-offset-past.ico", ico_case(
        lambda d: [struct.pack_into("<I", d, 6 + 16 * i + 12, 0x7FFFFFF0) for i in range(2)]), ["1", "-"]
    yield "ico-size-zero.ico", ico_case(
        lambda d: [struct.pack_into("<I", d, 6 + 16 * i + 8, 0) for i in range(2)]), ["1", "-"]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: %s OUTDIR\n" % argv[0])
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    lines = []
    for name, data, expected in cases():
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)
        lines.append(" ".join([name] + expected))
    with open(os.path.join(outdir, "cases.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
