"""The built-in pictures drawn by code at any size, for the icon images larger
than the hand-drawn 16 and 32 pixel ones (tools/make-resources.py): each is
drawn at the size it is stored at, so that no image is another one's pixels
blown up.

A picture is laid out on a 32 x 32 grid, as the hand-drawn 32 pixel images
are, and filled at n x n pixels with ss x ss samples a pixel: a pixel takes
the average colour of the samples shapes cover, and is opaque where shapes
cover at least half of them, else transparent. Outlines and edges keep a
width in pixels of their own (Pen), thinner than the grid's unit at the large
sizes, so a large image shows finer lines than a 32 pixel one blown up.

Only the Python standard library is used.
"""

import math

K = (0, 0, 0)


class Canvas:
    """n x n pixels, sampled ss x ss times a pixel; coordinates in grid units
    (32 to the side)."""

    def __init__(self, n):
        self.n = n
        self.ss = max(2, min(4, 512 // n))
        self.m = n * self.ss
        self.k = self.m / 32.0
        self.rows = [[None] * self.m for _ in range(self.m)]

    def px(self, pixels):
        """A length of so many pixels in grid units."""
        return pixels * 32.0 / self.n

    def fill_spans(self, y0, y1, spans_at, colour):
        """Fills, on each sample row whose centre lies between y0 and y1, the
        samples whose centres lie inside the spans spans_at(y) gives."""
        k = self.k
        first = max(0, int(math.ceil(y0 * k - 0.5)))
        last = min(self.m - 1, int(math.floor(y1 * k - 0.5)))
        for row in range(first, last + 1):
            y = (row + 0.5) / k
            for xa, xb in spans_at(y):
                a = max(0, int(math.ceil(xa * k - 0.5)))
                b = min(self.m - 1, int(math.ceil(xb * k - 0.5)) - 1)
                if b >= a:
                    self.rows[row][a:b + 1] = [colour] * (b - a + 1)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill_spans(y0, y1, lambda y: [(x0, x1)], colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        def spans(y):
            d = 1 - ((y - cy) / ry) ** 2
            if d < 0:
                return []
            w = rx * math.sqrt(d)
            return [(cx - w, cx + w)]
        self.fill_spans(cy - ry, cy + ry, spans, colour)

    def polygon(self, points, colour):
        """Even-odd fill of a closed polygon."""
        ys = [p[1] for p in points]

        def spans(y):
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= y < yb) or (yb <= y < ya):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            return list(zip(xs[0::2], xs[1::2]))
        self.fill_spans(min(ys), max(ys), spans, colour)

    def line(self, xa, ya, xb, yb, width, colour):
        """A straight stroke of the width (grid units), square ended."""
        dx, dy = xb - xa, yb - ya
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)], colour)

    def pixels(self):
        """The picture: rows of (r, g, b) or None."""
        ss, out = self.ss, []
        half = ss * ss / 2.0
        for py in range(self.n):
            row = []
            block = self.rows[py * ss:(py + 1) * ss]
            for px in range(self.n):
                samples = [c for r in block for c in r[px * ss:(px + 1) * ss] if c is not None]
                if len(samples) < half:
                    row.append(None)
                    continue
                count = len(samples)
                row.append(tuple(int(sum(c[i] for c in samples) / count + 0.5) for i in range(3)))
            out.append(row)
        return out


def inset(points, d):
    """The polygon (clockwise on the screen) moved inwards by d: each edge
    moved along its inner normal, corners where the moved edges meet."""
    n = len(points)
    lines = []
    for i in range(n):
        (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
        length = math.hypot(xb - xa, yb - ya) or 1.0
        # Clockwise on a screen whose y grows downwards: the inside is to the right.
        nx, ny = -(yb - ya) / length, (xb - xa) / length
        lines.append(((xa + nx * d, ya + ny * d), (xb - xa, yb - ya)))
    out = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        cross = r[0] * s[1] - r[1] * s[0]
        if abs(cross) < 1e-9:
            out.append(q)
            continue
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / cross
        out.append((p[0] + t * r[0], p[1] + t * r[1]))
    return out


def outlined(canvas, points, fill, edge, width):
    """A polygon with an outline of the width (grid units)."""
    canvas.polygon(points, edge)
    canvas.polygon(inset(points, width), fill)


def bevelled(canvas, x0, y0, x1, y1, face, light, dark, width):
    """A raised rectangle: light top and left edges, dark bottom and right."""
    canvas.rect(x0, y0, x1, y1, dark)
    canvas.rect(x0, y0, x1 - width, y1 - width, light)
    canvas.rect(x0 + width, y0 + width, x1 - width, y1 - width, face)


def pen(canvas):
    """The width of outlines and edges, in grid units: one pixel at the small
    sizes, growing more slowly than the picture above them."""
    return canvas.px(max(1, round(canvas.n / 40.0)))


def title_picture(n):
    """The program's picture: a dock bar of three raised slots, red, green
    and blue, with a shadow below and to the right."""
    c = Canvas(n)
    w = pen(c)
    grey, white, face, dark, shadow = (128, 128, 128), (255, 255, 255), (192, 192, 192), (128, 128, 128), (96, 96, 96)
    c.rect(0 + w * 2, 10 + w * 2, 32, 22 + w * 2, shadow)
    c.rect(0, 10, 32 - w * 2, 22, K)
    bevelled(c, w, 10 + w, 32 - w * 3, 22 - w, face, white, grey, w)
    width = (32 - w * 4) / 3.0
    squares = [((255, 144, 144), (224, 40, 40), (144, 16, 16)),
               ((144, 240, 160), (32, 176, 64), (10, 96, 32)),
               ((160, 192, 255), (48, 96, 224), (16, 40, 128))]
    for i, (light, colour, deep) in enumerate(squares):
        left = w + i * width
        if i:
            c.rect(left - w, 10 + w, left, 22 - w, dark)
            c.rect(left, 10 + w, left + w, 22 - w, white)
        side = 7.0
        x0, y0 = left + (width - side) / 2, 16 - side / 2
        bevelled(c, x0, y0, x0 + side, y0 + side, colour, light, deep, w * 1.5)
    return c.pixels()


def exit_picture(n):
    """Exit Windows: a door open on a dark doorway, a green arrow leading out
    of it, a floor below."""
    c = Canvas(n)
    w = pen(c)
    frame, frame_light, doorway = (106, 60, 20), (154, 96, 48), (28, 28, 60)
    door, door_shade, door_light, knob = (200, 136, 74), (160, 104, 48), (232, 176, 112), (255, 224, 64)
    arrow, arrow_edge, arrow_light, floor = (40, 192, 64), (0, 96, 16), (160, 255, 160), (128, 128, 128)
    c.rect(11, 2, 26, 30, frame)
    c.rect(10, 2, 26, 2 + w * 2, frame_light)
    c.rect(13, 4, 24, 30, doorway)
    c.rect(4, 30, 26, 31, floor)
    # The door, swung open towards the viewer: its far edge higher and lower.
    panel = [(4, 1), (13, 4.5), (13, 29.5), (4, 31)]
    outlined(c, panel, door, K, w)
    inner = inset(panel, w + c.px(max(1, n // 24)))
    c.polygon(inner, door_shade)
    c.polygon(inset(inner, w * 2), door)
    c.rect(4 + w, 2, 4 + w * 2, 30, door_light)
    c.ellipse(6.5, 16.5, 1.2, 1.2, K)
    c.ellipse(6.5, 16.5, 1.2 - w * 0.6, 1.2 - w * 0.6, knob)
    shape = [(14, 13.5), (24, 13.5), (24, 8), (31.8, 16.25), (24, 24.5), (24, 19.5), (14, 19.5)]
    outlined(c, shape, arrow, arrow_edge, w)
    c.rect(14 + w, 13.5 + w, 24.5, 13.5 + w * 2, arrow_light)
    return c.pixels()


def clock_picture(n):
    """The clock: a blue rim, a light face with twelve marks, hands at three
    o'clock, a red centre."""
    c = Canvas(n)
    w = pen(c)
    rim, rim_light, rim_dark = (40, 80, 184), (120, 152, 240), (20, 40, 108)
    face, face_shade, mark, centre = (255, 255, 244), (228, 228, 216), (128, 128, 128), (208, 16, 16)
    c.ellipse(16, 16, 16, 16, K)
    c.ellipse(16, 16, 16 - w, 16 - w, rim_dark)
    c.ellipse(15.4, 15.4, 15 - w, 15 - w, rim_light)
    c.ellipse(16, 16, 14.2 - w, 14.2 - w, rim)
    c.ellipse(16, 16, 12.6, 12.6, K)
    c.ellipse(16, 16, 12.6 - w, 12.6 - w, face_shade)
    c.ellipse(16.5, 16.5, 12 - w, 12 - w, face)
    for hour in range(12):
        angle = hour * math.pi / 6
        x, y = 16 + 10.3 * math.sin(angle), 16 - 10.3 * math.cos(angle)
        size = 1.1 if hour % 3 else 1.5
        c.rect(x - size / 2, y - size / 2, x + size / 2, y + size / 2, K if hour % 3 == 0 else mark)
    c.line(16, 16, 16, 5.5, 1.6, K)
    c.line(16, 16, 25, 16, 2.0, K)
    c.ellipse(16, 16, 1.6, 1.6, K)
    c.ellipse(16, 16, 1.6 - w * 0.7, 1.6 - w * 0.7, centre)
    return c.pixels()


FLAG, FLAG_LIGHT, FLAG_SHADE = (224, 32, 32), (255, 144, 144), (144, 16, 16)


def mail_box(c, w, end):
    """The mail box both mail pictures share: its post and its body, seen
    from the side, and the rim of its left end, filled with the colour of
    what shows there (the shut door, or the inside of the box)."""
    post, post_light, post_shade = (138, 90, 43), (184, 128, 72), (88, 54, 16)
    box, light, high, shade = (64, 104, 184), (116, 152, 220), (180, 208, 250), (37, 70, 130)
    c.rect(17, 19, 23.5, 32, K)
    c.rect(17 + w, 19, 23.5 - w, 32, post)
    c.rect(17 + w, 19, 17 + w * 2.5, 32, post_light)
    c.rect(23.5 - w * 2.5, 19, 23.5 - w, 32, post_shade)
    body = [(10, 21), (10, 9), (12, 6.5), (16, 5), (24, 5), (27, 6.5), (29, 9), (29, 19), (27, 21)]
    outlined(c, body, box, K, w)
    top = inset(body, w)
    c.polygon([(p[0], min(p[1], 13)) for p in top], light)
    c.polygon([(p[0], min(p[1], 9.5)) for p in top], high)
    c.polygon([(p[0], max(p[1], 17)) for p in top], shade)
    rim_light, rim_shade = (140, 176, 236), (28, 56, 112)
    c.rect(3, 10, 13, 22, K)
    c.rect(3 + w, 10 + w, 13 - w, 22 - w, rim_shade)
    c.rect(3 + w, 10 + w, 13 - w * 2, 22 - w * 2, rim_light)
    c.rect(3 + w * 2, 10 + w * 2, 13 - w * 2, 22 - w * 2, end)


def mail_picture(n):
    """Mail waiting: the box's door open on a letter, the flag up."""
    c = Canvas(n)
    w = pen(c)
    paper, paper_shade, stamp = (255, 255, 255), (200, 200, 208), (208, 32, 32)
    mail_box(c, w, (12, 24, 56))
    letter = [(0, 6), (4, 4.5), (13, 10), (9.5, 16)]
    outlined(c, letter, paper, K, w)
    c.polygon(inset([(4, 4.5), (13, 10), (11.5, 12.5), (2.5, 7)], w), paper_shade)
    c.polygon(inset([(0.5, 6.5), (3, 5.3), (5, 6.8), (2.6, 8)], w * 0.5), stamp)
    c.rect(23.5, 1, 25.5, 16, K)
    c.rect(23.5 + w, 1 + w, 25.5 - w, 16, FLAG)
    pennant = [(25.5, 1), (31.5, 1), (31.5, 8), (25.5, 8)]
    outlined(c, pennant, FLAG, K, w)
    c.rect(25.5, 1 + w, 31.5 - w, 1 + w * 2.5, FLAG_LIGHT)
    c.rect(25.5, 8 - w * 2.5, 31.5 - w, 8 - w, FLAG_SHADE)
    return c.pixels()


def nomail_picture(n):
    """No mail: the box's door shut, the flag down along its side."""
    c = Canvas(n)
    w = pen(c)
    mail_box(c, w, (48, 88, 168))
    pennant = [(13.5, 12), (27, 12), (27, 15), (19, 15), (19, 18.5), (13.5, 18.5)]
    outlined(c, pennant, FLAG, K, w)
    c.rect(13.5 + w, 12 + w, 27 - w, 12 + w * 2.5, FLAG_LIGHT)
    c.rect(13.5 + w, 18.5 - w * 2.5, 19 - w, 18.5 - w, FLAG_SHADE)
    return c.pixels()


PICTURES = {
    "title": title_picture,
    "exit": exit_picture,
    "clock": clock_picture,
    "mail": mail_picture,
    "nomail": nomail_picture,
}
