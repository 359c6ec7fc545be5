#!/usr/bin/env python3
"""Turn Tarnwick's text pictures into the binary resources the .rc file uses.

Usage:  python3 tools/make-resources.py OUTDIR

Reads src/resources/art/*.txt and writes into OUTDIR:

  tarnwick16.ico exiticon.ico clockicon.ico mailicon.ico nomailicon.ico
  subdockicon.ico
      icons, each with images of 16 to 256 pixels (32-bit BGRA + AND mask,
      PNG-compressed from 64 pixels on): the 16 and 32 (and the program's
      24) drawn by hand as text pictures, the others drawn by code at their
      size (tools/drawn_pictures.py)
  references/<icon>-<size>.rgba
      each icon image's pixels, for the tests that compare what is shown
      with the image made for its size
  slotbutton.bmp subdockbutton.bmp
      38x38, 24 bits per pixel
  grabber.bmp grabber2.bmp
      58x58, 4 bits per pixel with a 16-entry palette
  hand.cur removeslot.cur grabbercur.cur
      32x32 colour cursors, hot spot (7, 27)

and the test fixtures:

  fixture-icons/icon01.ico .. icon75.ico
  icons3.rc   ICON resources 1..3  -> fixture-icons/icon01..03.ico
  icons50.rc  ICON resources 1..50 -> fixture-icons/icon01..50.ico
  icons75.rc  ICON resources 1..75 -> fixture-icons/icon01..75.ico
  noicons.rc  no icons at all, only a VERSIONINFO and a string table
  fixture-icons/sizes1.ico sizes2.ico  icons of 32x32, 48x48 and 16x16 images
  iconsizes.rc  ICON resources 1..2 -> fixture-icons/sizes1..2.ico

Fixture icon i (1..75) is a plain opaque square, 32x32 plus a 16x16 image,
every pixel of which has the colour

    R = (i * 37) % 256,  G = (i * 91) % 256,  B = (i * 53 + 40) % 256

so tests can check what was drawn.  Each image of sizes<g>.ico is plain too,
of the fixture colour numbered 100 + 10 * g + size / 16 (111, 112, 113 for
the 16, 32 and 48 images of the first), so a pixel tells which image was
drawn.  The .rc files name the icons relative
to their own directory (OUTDIR), which is where windres looks first.

Text picture format (one file per image):

    # comment lines start with '#', blank lines are ignored
    size 32 32
    colours
    . transparent
    K #000000  anything after the colour is a remark
    pixels
    ....KKKK....      exactly <height> rows of <width> characters

Only the Python standard library is used.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drawn_pictures  # noqa: E402

ART_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       os.pardir, "src", "resources", "art")

CURSOR_HOTSPOT = (7, 27)

# The sizes at which the built-in pictures are drawn by code
# (tools/drawn_pictures.py) beside their hand-drawn 16 and 32 pixel images: the
# icon sizes slots show at the usual densities (125 % to 200 %) and slot
# sizes, up to the 256 of the shell's largest view. Windows picks the image
# nearest the size it is asked for; below 40 pixels the hand-drawn images,
# made pixel by pixel, are the sharper ones.
DRAWN_SIZES = (40, 48, 64, 80, 96, 128, 256)


def drawn(picture):
    return [("drawn", picture, n) for n in DRAWN_SIZES]


# output file -> list of images: (art file, size) drawn by hand, or
# ("drawn", picture, size) drawn by code. The 32 comes first: the size Windows
# loads at 96 dpi, as before.
ICONS = {
    "tarnwick16.ico": [("tarnwick16-32.txt", 32), ("tarnwick16-16.txt", 16), ("tarnwick16-24.txt", 24)]
                      + drawn("title"),
    "exiticon.ico":   [("exiticon-32.txt", 32), ("exiticon-16.txt", 16)] + drawn("exit"),
    "clockicon.ico":  [("clockicon-32.txt", 32), ("clockicon-16.txt", 16)] + drawn("clock"),
    "mailicon.ico":   [("mailicon-32.txt", 32), ("mailicon-16.txt", 16)] + drawn("mail"),
    "nomailicon.ico": [("nomailicon-32.txt", 32), ("nomailicon-16.txt", 16)] + drawn("nomail"),
}
# Images of this many pixels and more are stored PNG-compressed, as Windows
# Vista and later read them.
PNG_FROM = 64

# Icons drawn by code at each of their sizes (output file -> sizes), so that no
# size is another one's pixels blown up.
DRAWN_ICONS = {
    "subdockicon.ico": (32, 16, 24) + DRAWN_SIZES,
}

# output file -> (art file, width, height, bits per pixel)
BITMAPS = {
    "slotbutton.bmp":    ("slotbutton.txt", 38, 38, 24),
    "subdockbutton.bmp": ("subdockbutton.txt", 38, 38, 24),
    "grabber.bmp":       ("grabber.txt", 58, 58, 4),
    "grabber2.bmp":      ("grabber2.txt", 58, 58, 4),
}

# output file -> (art file, width, height)
CURSORS = {
    "hand.cur":       ("hand.txt", 32, 32),
    "removeslot.cur": ("removeslot.txt", 32, 32),
    "grabbercur.cur": ("grabbercur.txt", 32, 32),
}

FIXTURE_COUNT = 75


class ArtError(Exception):
    pass


class Picture:
    """A parsed text picture: pixels[y][x] is (r, g, b) or None (transparent)."""

    def __init__(self, name, width, height, pixels, colours):
        self.name = name
        self.width = width
        self.height = height
        self.pixels = pixels
        self.colours = colours  # palette in file order, list of (r, g, b) / None

    @staticmethod
    def solid(width, height, rgb):
        rows = [[rgb] * width for _ in range(height)]
        return Picture("solid", width, height, rows, [rgb])


def parse_colour(text, where):
    if text.lower() == "transparent":
        return None
    t = text[1:] if text.startswith("#") else text
    if len(t) != 6:
        raise ArtError("%s: bad colour %r" % (where, text))
    try:
        return (int(t[0:2], 16), int(t[2:4], 16), int(t[4:6], 16))
    except ValueError:
        raise ArtError("%s: bad colour %r" % (where, text))


def load_picture(filename):
    path = os.path.join(ART_DIR, filename)
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()

    width = height = None
    palette = {}
    order = []
    rows = []
    section = None
    for num, line in enumerate(lines, 1):
        where = "%s:%d" % (filename, num)
        if section == "pixels":
            if line.strip() == "":
                continue
            rows.append(line.rstrip())
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if section == "colours" and stripped != "pixels":
            parts = stripped.split()
            if len(parts[0]) != 1 or len(parts) < 2:
                raise ArtError("%s: expected '<char> <colour>'" % where)
            if parts[0] in palette:
                raise ArtError("%s: colour %r given twice" % (where, parts[0]))
            palette[parts[0]] = parse_colour(parts[1], where)
            order.append(palette[parts[0]])
            continue
        words = stripped.split()
        if words[0] == "size" and len(words) == 3:
            width, height = int(words[1]), int(words[2])
        elif words[0] == "colours" and len(words) == 1:
            section = "colours"
        elif words[0] == "pixels" and len(words) == 1:
            section = "pixels"
        else:
            raise ArtError("%s: cannot read %r" % (where, stripped))

    if width is None:
        raise ArtError("%s: no 'size' line" % filename)
    if len(rows) != height:
        raise ArtError("%s: %d pixel rows, expected %d" % (filename, len(rows), height))
    pixels = []
    for y, row in enumerate(rows):
        if len(row) != width:
            raise ArtError("%s: pixel row %d is %d wide, expected %d"
                           % (filename, y, len(row), width))
        out = []
        for x, ch in enumerate(row):
            if ch not in palette:
                raise ArtError("%s: pixel (%d,%d) uses unknown colour %r"
                               % (filename, x, y, ch))
            out.append(palette[ch])
        pixels.append(out)
    return Picture(filename, width, height, pixels, order)


def load_checked(filename, width, height):
    pic = load_picture(filename)
    if (pic.width, pic.height) != (width, height):
        raise ArtError("%s is %dx%d, expected %dx%d"
                       % (filename, pic.width, pic.height, width, height))
    return pic


def subdock_icon(n):
    """The built-in sub-dock picture at n x n: three raised slots, two side by
    side and one below, the last with the sub-dock corner mark, each with a
    light top-left edge and a dark bottom-right one."""
    face, light, dark, outline, mark = (192, 192, 192), (255, 255, 255), (128, 128, 128), (0, 0, 0), (32, 64, 160)
    rows = [[None] * n for _ in range(n)]
    gap = max(1, n // 16)
    size = (n - gap) // 2
    edge = max(1, n // 32)
    for left, top in ((0, 0), (size + gap, 0), (0, size + gap)):
        right, bottom = left + size - 1, top + size - 1
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                outer = x in (left, right) or y in (top, bottom)
                colour = outline if outer else face
                if not outer:
                    if x - left <= edge or y - top <= edge:
                        colour = light
                    if right - x <= edge or bottom - y <= edge:
                        colour = dark
                rows[y][x] = colour
        if top > 0:
            # The corner mark: a triangle in the bottom right of the third slot.
            m = max(2, size // 3)
            for dy in range(m):
                for dx in range(m - dy):
                    rows[bottom - 1 - edge - dy][right - 1 - edge - dx] = mark
    return Picture("subdock%d" % n, n, n, rows, [None, face, light, dark, outline, mark])


def load_icon_image(part):
    if part[0] == "drawn":
        _, picture, n = part
        return Picture("%s%d" % (picture, n), n, n, drawn_pictures.PICTURES[picture](n), [])
    filename, n = part
    return load_checked(filename, n, n)


def reference_file(pic):
    """The picture's pixels as the tests compare them: rows from the top,
    4 bytes a pixel, red, green, blue and 255, or four zeros where it is
    transparent."""
    out = bytearray()
    for row in pic.pixels:
        for p in row:
            out += bytes((0, 0, 0, 0)) if p is None else bytes((p[0], p[1], p[2], 255))
    return bytes(out)


# ---------------------------------------------------------------------------
# DIB pieces

def info_header(width, height, bpp, image_size, colours_used=0, pels_per_metre=2835):
    # BITMAPINFOHEADER
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0,
                       image_size, pels_per_metre, pels_per_metre,
                       colours_used, colours_used)


def row_stride(width, bpp):
    return ((width * bpp + 31) // 32) * 4


def icon_dib(pic):
    """A 32-bit BGRA colour image followed by its 1-bit AND mask, bottom-up,
    as stored inside .ico and .cur files (height counts both halves)."""
    w, h = pic.width, pic.height
    xor = bytearray()
    mask = bytearray()
    mstride = row_stride(w, 1)
    for y in range(h - 1, -1, -1):
        bits = bytearray(mstride)
        for x in range(w):
            p = pic.pixels[y][x]
            if p is None:
                xor += b"\0\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                xor += bytes((p[2], p[1], p[0], 255))
        mask += bits
    data = bytes(xor) + bytes(mask)
    # images inside icon and cursor files leave the resolution at zero
    return info_header(w, h * 2, 32, len(data), pels_per_metre=0) + data


def png_image(pic):
    """The picture as a PNG file: 8-bit RGBA, transparent pixels clear."""
    raw = bytearray()
    for row in pic.pixels:
        raw.append(0)  # no filter
        for p in row:
            raw += bytes((0, 0, 0, 0)) if p is None else bytes((p[0], p[1], p[2], 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", pic.width, pic.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def icon_file(pictures, hotspot=None):
    """ICONDIR + entries.  With a hot spot the file is a cursor (type 2)."""
    kind = 2 if hotspot else 1
    images = [png_image(p) if p.width >= PNG_FROM and not hotspot else icon_dib(p) for p in pictures]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for pic, img in zip(pictures, images):
        if hotspot:
            planes, bits = hotspot
        else:
            planes, bits = 1, 32
        out += struct.pack("<BBBBHHII", pic.width % 256, pic.height % 256, 0, 0,
                           planes, bits, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    return bytes(out)


def bmp_file(pic, bpp):
    w, h = pic.width, pic.height
    for row in pic.pixels:
        if None in row:
            raise ArtError("%s: bitmaps cannot have transparent pixels" % pic.name)
    stride = row_stride(w, bpp)
    body = bytearray()
    palette = b""
    if bpp == 24:
        for y in range(h - 1, -1, -1):
            row = bytearray()
            for p in pic.pixels[y]:
                row += bytes((p[2], p[1], p[0]))
            row += bytes(stride - len(row))
            body += row
        used = 0
    elif bpp == 4:
        colours = []
        for c in pic.colours:
            if c is not None and c not in colours:
                colours.append(c)
        if len(colours) > 16:
            raise ArtError("%s: %d colours, a 4-bit bitmap holds 16"
                           % (pic.name, len(colours)))
        index = {c: i for i, c in enumerate(colours)}
        colours += [(0, 0, 0)] * (16 - len(colours))
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
        for y in range(h - 1, -1, -1):
            row = bytearray(stride)
            for x, p in enumerate(pic.pixels[y]):
                row[x // 2] |= index[p] << (4 if x % 2 == 0 else 0)
            body += row
        used = 16
    else:
        raise ArtError("unsupported bit depth %d" % bpp)
    dib = info_header(w, h, bpp, len(body), used) + palette
    offset = 14 + len(dib)
    return struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset) + dib + bytes(body)


# ---------------------------------------------------------------------------
# test fixtures

def fixture_colour(i):
    return ((i * 37) % 256, (i * 91) % 256, (i * 53 + 40) % 256)


FIXTURE_VERSIONINFO = """\
1 VERSIONINFO
FILEVERSION 1,0,0,0
PRODUCTVERSION 1,0,0,0
FILEOS 0x40004
FILETYPE 2
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "FileDescription", "Tarnwick test fixture without icons"
      VALUE "FileVersion", "1.0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
"""


def icons_rc(count):
    lines = ["// Test fixture: %d icons, IDs 1..%d." % (count, count),
             "// Written by tools/make-resources.py; do not edit.", ""]
    for i in range(1, count + 1):
        lines.append('%d ICON "fixture-icons/icon%02d.ico"' % (i, i))
    return "\n".join(lines) + "\n"


SIZE_FIXTURE_GROUPS = 2


def size_fixture_colour(group, size):
    return fixture_colour(100 + 10 * group + size // 16)


def iconsizes_rc():
    lines = ["// Test fixture: %d icons of 16, 32 and 48 pixel images." % SIZE_FIXTURE_GROUPS,
             "// Written by tools/make-resources.py; do not edit.", ""]
    for g in range(1, SIZE_FIXTURE_GROUPS + 1):
        lines.append('%d ICON "fixture-icons/sizes%d.ico"' % (g, g))
    return "\n".join(lines) + "\n"


def noicons_rc():
    return ("// Test fixture: a resource DLL with no icons in it.\n"
            "// Written by tools/make-resources.py; do not edit.\n\n"
            "STRINGTABLE\nBEGIN\n  1, \"Tarnwick test fixture: no icons here\"\nEND\n\n"
            + FIXTURE_VERSIONINFO)


# ---------------------------------------------------------------------------

def write(path, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: %s OUTDIR\n" % argv[0])
        return 2
    outdir = argv[1]
    os.makedirs(os.path.join(outdir, "fixture-icons"), exist_ok=True)

    os.makedirs(os.path.join(outdir, "references"), exist_ok=True)
    icons = {name: [load_icon_image(part) for part in parts] for name, parts in ICONS.items()}
    icons["subdockicon.ico"] = [subdock_icon(n) for n in DRAWN_ICONS["subdockicon.ico"]]
    for name, pics in icons.items():
        write(os.path.join(outdir, name), icon_file(pics))
        for pic in pics:
            write(os.path.join(outdir, "references", "%s-%d.rgba" % (name[:-4], pic.width)), reference_file(pic))

    for name, (f, w, h, bpp) in BITMAPS.items():
        write(os.path.join(outdir, name), bmp_file(load_checked(f, w, h), bpp))

    for name, (f, w, h) in CURSORS.items():
        pic = load_checked(f, w, h)
        write(os.path.join(outdir, name), icon_file([pic], hotspot=CURSOR_HOTSPOT))

    for i in range(1, FIXTURE_COUNT + 1):
        c = fixture_colour(i)
        data = icon_file([Picture.solid(32, 32, c), Picture.solid(16, 16, c)])
        write(os.path.join(outdir, "fixture-icons", "icon%02d.ico" % i), data)
    write(os.path.join(outdir, "icons3.rc"), icons_rc(3))
    write(os.path.join(outdir, "icons50.rc"), icons_rc(50))
    write(os.path.join(outdir, "icons75.rc"), icons_rc(FIXTURE_COUNT))
    write(os.path.join(outdir, "noicons.rc"), noicons_rc())
    for g in range(1, SIZE_FIXTURE_GROUPS + 1):
        # Not in size order: the choice of image must not depend on it.
        pics = [Picture.solid(n, n, size_fixture_colour(g, n)) for n in (32, 48, 16)]
        write(os.path.join(outdir, "fixture-icons", "sizes%d.ico" % g), icon_file(pics))
    write(os.path.join(outdir, "iconsizes.rc"), iconsizes_rc())
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except ArtError as e:
        sys.stderr.write("make-resources: %s\n" % e)
        sys.exit(1)
