#!/usr/bin/env python3
"""Draws the game's pictures and icon.

Writes, into the folder given (default: the repository's res/):
  title.bmp        200 x 150, 24-bit: sky, clouds, mountain, the title, vignette
  foot_left.bmp    42 x 22, 24-bit: a footprint pointing left on black
  foot_right.bmp   foot_left.bmp flipped top to bottom
  yorvex.ico       the skull icon: 16 and 32 pixels, 16 and 256 colours, masked
  icons/yorvex-N.png  the same skull as RGBA PNG for the desktop icon theme

Only the standard library is used, and nothing depends on time, locale or a
random seed outside this file: every run writes the same bytes.

    python3 tools/make-pictures.py [output-folder]
"""

import math
import os
import struct
import sys
import zlib


# ---------------------------------------------------------------- helpers

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return (lerp(c1[0], c2[0], t), lerp(c1[1], c2[1], t), lerp(c1[2], c2[2], t))


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def coverage(sdf_px):
    """Share of a pixel covered by a shape, from its signed distance in pixels."""
    return clamp(0.5 - sdf_px)


def to_byte(v):
    return int(clamp(v, 0.0, 255.0) + 0.5)


def hash2(ix, iy, seed):
    # Integer hash, so the noise is the same on every machine.
    n = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    n ^= n >> 16
    return n / 4294967296.0


def value_noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash2(ix, iy, seed)
    b = hash2(ix + 1, iy, seed)
    c = hash2(ix, iy + 1, seed)
    d = hash2(ix + 1, iy + 1, seed)
    return lerp(lerp(a, b, sx), lerp(c, d, sx), sy)


def fbm(x, y, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, seed + o * 17)
        norm += amp
        amp *= 0.5
        x, y = x * 2.0 + 5.3, y * 2.0 + 1.7
    return total / norm


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else clamp(((px - ax) * dx + (py - ay) * dy) / l2)
    ex, ey = px - (ax + t * dx), py - (ay + t * dy)
    return math.sqrt(ex * ex + ey * ey)


def ellipse_sdf(px, py, cx, cy, rx, ry):
    """Approximate signed distance to an ellipse, in the units of the radii."""
    nx, ny = (px - cx) / rx, (py - cy) / ry
    k = math.sqrt(nx * nx + ny * ny)
    if k == 0:
        return -min(rx, ry)
    # First-order correction keeps the distance close to true near the edge.
    gx, gy = nx / rx, ny / ry
    g = math.sqrt(gx * gx + gy * gy)
    return (k - 1.0) * k / g


def box_sdf(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    ox, oy = max(qx, 0.0), max(qy, 0.0)
    return math.sqrt(ox * ox + oy * oy) + min(max(qx, qy), 0.0) - r


def smooth_union(a, b, k):
    h = clamp(0.5 + 0.5 * (b - a) / k)
    return lerp(b, a, h) - k * h * (1.0 - h)


# ---------------------------------------------------------------- writers

def bmp24(width, height, pixels):
    """Uncompressed 24-bit bottom-up DIB with its file header; pixels are
    rows from the top, each a list of (r, g, b) bytes."""
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        body += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return head + info + bytes(body)


def png_rgba(width, height, pixels):
    """RGBA PNG; pixels are rows from the top of (r, g, b, a) bytes."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw += bytes(p)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ico_image(size, bits, palette, indices, mask):
    """One icon image: header with doubled height, palette, colour rows and
    the AND mask (1 = transparent), both bottom-up and padded to 4 bytes."""
    per_byte = 8 // bits
    stride = ((size + per_byte - 1) // per_byte + 3) & ~3
    xor = bytearray()
    for y in reversed(range(size)):
        line = bytearray(stride)
        for x in range(size):
            i = indices[y][x]
            if bits == 8:
                line[x] = i
            else:
                line[x // 2] |= i << (4 if x % 2 == 0 else 0)
        xor += line
    mstride = ((size + 7) // 8 + 3) & ~3
    andm = bytearray()
    for y in reversed(range(size)):
        line = bytearray(mstride)
        for x in range(size):
            if mask[y][x]:
                line[x // 8] |= 0x80 >> (x % 8)
        andm += line
    pal = bytearray()
    for r, g, b in palette:
        pal += bytes((b, g, r, 0))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0,
                       len(xor) + len(andm), 0, 0, 0, 0)
    return info + bytes(pal) + bytes(xor) + bytes(andm)


def ico(images):
    """images: list of (size, bits, data)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, bits, data in images:
        colours = 16 if bits == 4 else 0
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                               len(data), offset)
        blobs += data
        offset += len(data)
    return out + entries + blobs


# ---------------------------------------------------------------- title

TITLE_W, TITLE_H = 200, 150

# Capital letters as strokes on a 0..1 box (x right, y down); arcs are
# approximated by short segments.
def arc(cx, cy, rx, ry, a0, a1, steps=14):
    pts = []
    for i in range(steps + 1):
        a = math.radians(lerp(a0, a1, i / steps))
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def polyline(points):
    return [(points[i], points[i + 1]) for i in range(len(points) - 1)]


LETTERS = {
    "Y": polyline([(0.0, 0.0), (0.5, 0.5)]) + polyline([(1.0, 0.0), (0.5, 0.5)])
         + polyline([(0.5, 0.5), (0.5, 1.0)]),
    "O": polyline(arc(0.5, 0.5, 0.5, 0.5, 0, 360, 32)),
    "R": polyline([(0.0, 1.0), (0.0, 0.0), (0.5, 0.0)])
         + polyline(arc(0.5, 0.26, 0.44, 0.26, -90, 90, 12))
         + polyline([(0.5, 0.52), (0.0, 0.52)])
         + polyline([(0.42, 0.52), (1.0, 1.0)]),
    "V": polyline([(0.0, 0.0), (0.5, 1.0), (1.0, 0.0)]),
    "E": polyline([(1.0, 0.0), (0.0, 0.0), (0.0, 1.0), (1.0, 1.0)])
         + polyline([(0.0, 0.5), (0.8, 0.5)]),
    "X": polyline([(0.0, 0.0), (1.0, 1.0)]) + polyline([(1.0, 0.0), (0.0, 1.0)]),
}

TITLE_TEXT = "YORVEX"
LETTER_W, LETTER_H, LETTER_GAP = 21.0, 32.0, 6.5
STROKE = 4.0          # half width of a stroke, pixels
TITLE_TOP = 57.0


def title_layout():
    total = len(TITLE_TEXT) * LETTER_W + (len(TITLE_TEXT) - 1) * LETTER_GAP
    x = (TITLE_W - total) / 2
    boxes = []
    for ch in TITLE_TEXT:
        segs = [((x + ax * LETTER_W, TITLE_TOP + ay * LETTER_H),
                 (x + bx * LETTER_W, TITLE_TOP + by * LETTER_H))
                for (ax, ay), (bx, by) in LETTERS[ch]]
        boxes.append((x - STROKE - 4, x + LETTER_W + STROKE + 4, segs))
        x += LETTER_W + LETTER_GAP
    return boxes


def title_sdf(px, py, layout):
    best = 1e9
    if py < TITLE_TOP - STROKE - 4 or py > TITLE_TOP + LETTER_H + STROKE + 4:
        return best
    for x0, x1, segs in layout:
        if x0 <= px <= x1:
            for (ax, ay), (bx, by) in segs:
                d = seg_dist(px, py, ax, ay, bx, by)
                if d < best:
                    best = d
    return best - STROKE


def sky_colour(x, y, with_clouds=True):
    t = clamp(y / 110.0)
    top, low = (38, 92, 196), (156, 204, 245)
    c = mix(top, low, t ** 0.8)
    if with_clouds:
        n = fbm(x / 30.0, y / 13.0, 7, 5)
        # Clouds thin out towards the horizon.
        amount = smoothstep(0.46, 0.62, n) * (1.0 - smoothstep(55, 100, y))
        shade = 0.86 + 0.14 * smoothstep(0.5, 0.8, fbm(x / 20.0, (y - 3) / 9.0, 7, 3))
        c = mix(c, (255 * shade, 255 * shade, 255 * min(1.0, shade + 0.04)), amount)
    return c


MAIN_PEAK = (126.0, 36.0)
FRONT_PEAK = (40.0, 74.0)


def ridge(x, peak, steep, seed):
    # A cone-like profile, roughened at two scales.
    px, py = peak
    top = py + abs(x - px) * steep + ((x - px) / 60.0) ** 2 * 6
    return top + (fbm(x / 11.0, 3.0, seed, 3) - 0.5) * 6 + (value_noise(x / 2.5, 7.0, seed + 5) - 0.5) * 1.5


def slope_light(x, y, peak, seed):
    """Sun from the upper left: the faces left of the peak are lit. Gullies
    run down from the summit, so the noise follows the angle around it."""
    px, py = peak
    angle = math.atan2(x - px, y - py + 6.0)
    dist = math.sqrt((x - px) ** 2 + (y - py) ** 2)
    gully = fbm(angle * 7.0 + 11.0, dist / 30.0, seed, 4)
    return clamp(0.5 + 0.5 * math.tanh((px - x) / 20.0 + (gully - 0.5) * 5.0))


def mountain_colour(x, y):
    """Colour and coverage of the mountain and the hill in front of it."""
    top = ridge(x, MAIN_PEAK, 0.62, 21)
    light = slope_light(x, y, MAIN_PEAK, 23)
    c = mix((28, 72, 48), (118, 178, 96), light)
    # Distance haze: a little of the sky's blue, most at the summit.
    c = mix(c, (150, 186, 214), 0.22 * (1.0 - smoothstep(top, top + 40, y)))
    a = coverage(top - y)

    hill = ridge(x, FRONT_PEAK, 0.42, 41)
    if y > hill - 1.0:
        hl = slope_light(x, y, FRONT_PEAK, 43)
        h = mix((30, 92, 30), (104, 178, 58), hl)
        # Rough grass and bushes.
        g = fbm(x / 3.5, y / 3.0, 47, 3)
        h = mix(h, (h[0] * 0.72, h[1] * 0.78, h[2] * 0.7), smoothstep(0.5, 0.72, g))
        c = mix(c, h, coverage(hill - y))
        a = max(a, coverage(hill - y))
    # The foot of the valley in shade.
    c = mix(c, (18, 52, 24), 0.45 * smoothstep(112, 150, y))
    return c, a


def wood(x, y, depth):
    """Wood colour at a point of a letter; depth is pixels inside the edge."""
    # Grain runs along the plank the letters were cut from: wavy growth
    # rings, thin and dark on a lighter, slowly varying ground.
    t = y / 3.2 + 2.6 * fbm(x / 26.0, y / 9.0, 55, 4) + 0.25 * math.sin(x / 9.0)
    ring = t - math.floor(t)
    line = smoothstep(0.62, 0.92, ring) * (1.0 - smoothstep(0.92, 1.0, ring))
    ground = fbm(x / 10.0, y / 30.0, 57, 3)
    c = mix((226, 168, 98), (176, 112, 52), ground)
    c = mix(c, (110, 60, 24), 0.75 * line)
    knots = fbm(x / 6.0, y / 6.0, 91, 2)
    c = mix(c, (98, 54, 22), 0.6 * smoothstep(0.72, 0.85, knots))
    # Rounded like a log: brighter along the middle of the stroke.
    roundness = clamp(depth / STROKE)
    c = mix((c[0] * 0.6, c[1] * 0.6, c[2] * 0.6), c, math.sqrt(roundness))
    return c


def corner_porthole(x, y):
    """Coverage and colour of the small round sky views in the corners."""
    r = 10.5
    for cx, cy in ((15.0, 15.0), (TITLE_W - 15.0, 15.0),
                   (15.0, TITLE_H - 15.0), (TITLE_W - 15.0, TITLE_H - 15.0)):
        d = math.sqrt((x - cx) ** 2 + (y - cy) ** 2)
        if d < r + 1.0:
            # A little sky with its own cloud, darker towards the rim.
            sx = (x - cx) * 1.4 + cx + 300
            sy = (y - cy) * 1.6 + 40.0
            c = sky_colour(sx, sy)
            c = mix(c, (c[0] * 0.55, c[1] * 0.55, c[2] * 0.6), smoothstep(r * 0.55, r, d))
            return coverage(d - r), c
    return 0.0, (0, 0, 0)


def draw_title():
    layout = title_layout()
    rows = []
    cx, cy = TITLE_W / 2.0, TITLE_H / 2.0
    for yi in range(TITLE_H):
        row = []
        for xi in range(TITLE_W):
            x, y = xi + 0.5, yi + 0.5
            c = sky_colour(x, y)
            m, ma = mountain_colour(x, y)
            c = mix(c, m, ma)

            # Soft shadow of the letters, then the letters with a dark rim.
            sh = title_sdf(x - 2.0, y - 2.0, layout)
            c = mix(c, (c[0] * 0.35, c[1] * 0.35, c[2] * 0.35), 0.7 * coverage(sh - 0.8))
            d = title_sdf(x, y, layout)
            if d < 1.0:
                w = wood(x, y, -d)
                w = mix((58, 30, 12), w, coverage(d + 1.2))
                c = mix(c, w, coverage(d))

            # The oval frame: the scene fades into black towards its edge.
            e = math.sqrt(((x - cx) / 99.0) ** 2 + ((y - cy) / 74.0) ** 2)
            k = 1.0 - smoothstep(0.84, 1.0, e)
            c = (c[0] * k, c[1] * k, c[2] * k)

            a, p = corner_porthole(x, y)
            if a > 0:
                c = mix(c, p, a)
            row.append((to_byte(c[0]), to_byte(c[1]), to_byte(c[2])))
        rows.append(row)
    for yi in (0, TITLE_H - 1):
        for xi in (0, TITLE_W - 1):
            rows[yi][xi] = (0, 0, 0)
    return rows


# ---------------------------------------------------------------- footprint

FOOT_W, FOOT_H = 42, 22

# A left foot seen from above with its toes to the left: the big toe and
# the arch face the top, the outer edge the bottom.
TOES = [  # centre x, centre y, radius x, radius y
    (5.3, 5.0, 3.0, 2.4),
    (3.9, 9.7, 1.75, 1.35),
    (4.1, 13.1, 1.6, 1.2),
    (4.9, 16.3, 1.45, 1.05),
    (6.4, 19.1, 1.25, 0.95),
]


def foot_sdf(x, y):
    ball = ellipse_sdf(x, y, 15.6, 11.3, 7.4, 7.3)
    heel = ellipse_sdf(x, y, 33.0, 12.2, 6.3, 5.5)
    # The arch does not touch the ground: only the outer edge (the bottom)
    # joins the ball to the heel.
    arch = seg_dist(x, y, 17.0, 14.4, 31.0, 13.8) - 3.7
    sole = smooth_union(smooth_union(ball, arch, 3.0), heel, 3.0)
    for tx, ty, rx, ry in TOES:
        sole = min(sole, ellipse_sdf(x, y, tx, ty, rx, ry))
    return sole


def draw_foot_left():
    rows = []
    for yi in range(FOOT_H):
        row = []
        for xi in range(FOOT_W):
            x, y = xi + 0.5, yi + 0.5
            d = foot_sdf(x, y)
            a = coverage(d)
            if a <= 0.0:
                row.append((0, 0, 0))
                continue
            n = fbm(x / 6.0, y / 4.5, 101, 4)
            cloud = smoothstep(0.42, 0.62, n)
            c = mix((104, 170, 246), (255, 255, 255), cloud)
            # Darker rim so the print stands out of the black.
            c = mix((c[0] * 0.78, c[1] * 0.82, c[2] * 0.9), c, coverage(d + 1.0))
            row.append((to_byte(c[0] * a), to_byte(c[1] * a), to_byte(c[2] * a)))
        rows.append(row)
    return rows


# ---------------------------------------------------------------- skull

# The skull turned three-quarters to the viewer's left, on a 0..1 square.

def skull_outline_sdf(x, y):
    cranium = ellipse_sdf(x, y, 0.55, 0.40, 0.40, 0.355)
    face = ellipse_sdf(x, y, 0.40, 0.60, 0.28, 0.20)
    cheek = ellipse_sdf(x, y, 0.63, 0.60, 0.16, 0.13)
    jaw = box_sdf(x, y, 0.16, 0.66, 0.60, 0.93, 0.09)
    ramus = box_sdf(x, y, 0.50, 0.58, 0.72, 0.86, 0.08)
    s = smooth_union(cranium, face, 0.06)
    s = smooth_union(s, cheek, 0.05)
    s = smooth_union(s, smooth_union(jaw, ramus, 0.05), 0.04)
    return s


def skull_holes_sdf(x, y):
    """Eye sockets and nose: dark."""
    near_eye = ellipse_sdf(x, y, 0.47, 0.50, 0.115, 0.105)
    far_eye = ellipse_sdf(x, y, 0.22, 0.50, 0.065, 0.095)
    # The nose: an upside-down heart, here a rounded triangle.
    nose = max(ellipse_sdf(x, y, 0.315, 0.645, 0.05, 0.075), -(y - 0.585))
    nose = min(nose, ellipse_sdf(x, y, 0.315, 0.60, 0.028, 0.03))
    return min(near_eye, far_eye, nose)


def skull_teeth(x, y):
    """Distance to the dark lines between teeth and between the jaws."""
    if not (0.70 <= y <= 0.86 and 0.17 <= x <= 0.56):
        return 1.0
    d = abs(y - 0.775) - 0.012
    # Teeth narrow towards the far side.
    for tx in (0.215, 0.275, 0.34, 0.415, 0.495):
        d = min(d, max(abs(x - tx) - 0.008, abs(y - 0.775) - 0.07))
    return d


SKULL_MARGIN = 0.93   # share of the square the drawing spans


def skull_pixel(size, x, y):
    """Colour and coverage of the skull at pixel (x, y) of an icon of size."""
    u = (x / size - 0.5) / SKULL_MARGIN + 0.5
    v = (y / size - 0.5) / SKULL_MARGIN + 0.5
    s = skull_outline_sdf(u, v) * size
    a = coverage(s)
    if a <= 0.0:
        return (0.0, 0.0, 0.0), 0.0
    w = max(1.7, size * 0.035)
    # Bone: white in front, grey on the side of the head and under the chin.
    light = clamp(1.0 - 0.85 * smoothstep(0.45, 0.95, u + 0.15 * v) - 0.35 * smoothstep(0.7, 1.0, v))
    bone = mix((120, 120, 126), (250, 250, 250), light)
    side = smoothstep(0.56, 0.66, u - 0.25 * (v - 0.4))
    bone = mix(bone, (bone[0] * 0.8, bone[1] * 0.8, bone[2] * 0.82), side * 0.6)
    h = skull_holes_sdf(u, v) * size
    bone = mix(bone, (20, 20, 22), coverage(h))
    bone = mix(bone, (40, 40, 44), coverage(skull_teeth(u, v) * size + 0.2))
    c = mix((0, 0, 0), bone, coverage(s + w))
    return c, a


# At 16 pixels a drawing scaled down is mush; this one is placed by hand.
# K black, D dark grey, G grey, L light grey, W white, . transparent.
SKULL_16 = """
................
.....KKKKKK.....
...KKWWWWWLKK...
..KWWWWWWWLLGK..
.KWWWWWWWWWLGGK.
.KWWWWWWWWLLGGK.
KWWWWWWWWWLLGGK.
KWKKWKKKKWLLGGK.
KWKKWKKKKLLGGK..
KWWKWWKKWLLGGDK.
.KWWKWWWLLLGGK..
.KWKKWWLLGDKK...
.KWWWWWLLGK.....
.KWKWKWKGK......
..KWWWWLK.......
...KKKKK........
""".split()
SKULL_16_GREYS = {"K": 0, "D": 68, "G": 136, "L": 204, "W": 255}


def draw_skull(size):
    if size == 16:
        return [[(0.0, 0.0, 0.0, 0.0) if ch == "." else (float(SKULL_16_GREYS[ch]),) * 3 + (1.0,)
                 for ch in line] for line in SKULL_16]
    rows = []
    for yi in range(size):
        row = []
        for xi in range(size):
            # Four samples per pixel for the smallest sizes' thin details.
            n = 2 if size <= 48 else 1
            cr = cg = cb = ca = 0.0
            for sy in range(n):
                for sx in range(n):
                    c, a = skull_pixel(size, xi + (sx + 0.5) / n, yi + (sy + 0.5) / n)
                    cr += c[0] * a
                    cg += c[1] * a
                    cb += c[2] * a
                    ca += a
            if ca > 0:
                row.append((cr / ca, cg / ca, cb / ca, ca / (n * n)))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        rows.append(row)
    return rows


def skull_png(size):
    rows = [[(to_byte(r), to_byte(g), to_byte(b), to_byte(a * 255)) if a > 0 else (0, 0, 0, 0)
             for r, g, b, a in row] for row in draw_skull(size)]
    return png_rgba(size, size, rows)


def grey_palette(count):
    return [(round(i * 255 / (count - 1)),) * 3 for i in range(count)]


def skull_ico_image(size, bits):
    count = 1 << bits
    palette = grey_palette(count)
    indices, mask = [], []
    for row in draw_skull(size):
        irow, mrow = [], []
        for r, g, b, a in row:
            if a < 0.5:
                irow.append(0)
                mrow.append(1)
            else:
                grey = (r + g + b) / 3.0
                irow.append(int(clamp(grey / 255.0) * (count - 1) + 0.5))
                mrow.append(0)
        indices.append(irow)
        mask.append(mrow)
    # At these sizes the outline is whatever opaque pixel touches the
    # background; make each of them black so the outline never breaks.
    for y in range(size):
        for x in range(size):
            if mask[y][x]:
                continue
            if (x in (0, size - 1) or y in (0, size - 1) or mask[y][x - 1] or mask[y][x + 1]
                    or mask[y - 1][x] or mask[y + 1][x]):
                indices[y][x] = 0
    return ico_image(size, bits, palette, indices, mask)


# ---------------------------------------------------------------- main

PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "res")
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    write("title.bmp", bmp24(TITLE_W, TITLE_H, draw_title()))
    foot = draw_foot_left()
    write("foot_left.bmp", bmp24(FOOT_W, FOOT_H, foot))
    write("foot_right.bmp", bmp24(FOOT_W, FOOT_H, foot[::-1]))
    write("yorvex.ico", ico([(16, 4, skull_ico_image(16, 4)), (16, 8, skull_ico_image(16, 8)),
                             (32, 4, skull_ico_image(32, 4)), (32, 8, skull_ico_image(32, 8))]))
    for n in PNG_SIZES:
        write(os.path.join("icons", "yorvex-%d.png" % n), skull_png(n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
