#!/usr/bin/env python3
"""Draws the program's icons and the tray component's palette bitmap, and writes them into
resources/icons (or the folder given): ON, OFF, UNKNOWN and MAINICON (.ico, 16 colours with a
transparency mask: 32 x 32 drawn here, then 24 x 24, 22 x 22, 20 x 20 and 16 x 16 from the pixel
drawings in small-icons.txt) and TTRAYICON (.bmp, 24 x 24, 16 colours). Run it again after
changing a picture and commit the files it writes."""

import os
import struct
import sys

# The standard 16-colour palette, as RGB, in the order 16-colour icons carry it.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0x80, 0x80, 0x80),
    (0xC0, 0xC0, 0xC0), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREY, SILVER, LIME, WHITE = 0, 1, 7, 8, 10, 15
CLEAR = None  # transparent

# The monitor's screen, inclusive: the only part in which the three icons differ.
SCREEN = (5, 5, 26, 20)  # left, top, right, bottom


def canvas(w, h, fill):
    return [[fill] * w for _ in range(h)]


def rect(img, l, t, r, b, c):
    for y in range(t, b + 1):
        for x in range(l, r + 1):
            img[y][x] = c


def frame(img, l, t, r, b, c):
    for x in range(l, r + 1):
        img[t][x] = img[b][x] = c
    for y in range(t, b + 1):
        img[y][l] = img[y][r] = c


def monitor():
    img = canvas(32, 32, CLEAR)
    # Cabinet: silver with a light top-left edge, a dark bottom-right edge and a black outline.
    rect(img, 1, 1, 30, 24, SILVER)
    for x in range(2, 30):
        img[2][x] = WHITE
        img[23][x] = GREY
    for y in range(2, 24):
        img[y][2] = WHITE
        img[y][29] = GREY
    frame(img, 1, 1, 30, 24, BLACK)
    # The bezel around the screen: sunken.
    l, t, r, b = SCREEN
    for x in range(l - 1, r + 2):
        img[t - 1][x] = GREY
        img[b + 1][x] = WHITE
    for y in range(t - 1, b + 2):
        img[y][l - 1] = GREY
        img[y][r + 1] = WHITE
    # Power light.
    img[22][26] = LIME
    # Neck and foot.
    rect(img, 13, 25, 18, 26, GREY)
    img[25][12] = img[26][12] = img[25][19] = img[26][19] = BLACK
    rect(img, 7, 27, 24, 29, SILVER)
    for x in range(8, 24):
        img[28][x] = WHITE if x < 16 else SILVER
    frame(img, 7, 27, 24, 30, BLACK)
    rect(img, 8, 30, 23, 30, BLACK)
    return img


def glyph(img, rows, x0, y0, c, scale=1):
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "#":
                for sy in range(scale):
                    for sx in range(scale):
                        img[y0 + dy * scale + sy][x0 + dx * scale + sx] = c


def screen_on(img):
    l, t, r, b = SCREEN
    rect(img, l, t, r, b, LIME)
    o = ["..####..", ".######.", "###..###", "##....##", "##....##", "##....##",
         "##....##", "###..###", ".######.", "..####.."]
    n = ["##....##", "###...##", "####..##", "#####.##", "##.#####", "##..####",
         "##...###", "##....##", "##....##", "##....##"]
    glyph(img, o, l + 2, t + 3, BLACK)
    glyph(img, n, l + 12, t + 3, BLACK)


def screen_off(img):
    l, t, r, b = SCREEN
    rect(img, l, t, r, b, MAROON)
    # A thick white X from corner to corner of a square centred on the screen.
    size = b - t + 1 - 2
    x0 = l + (r - l + 1 - size) // 2
    y0 = t + 1
    for i in range(size):
        for w in (-1, 0, 1):
            for x in (x0 + i + w, x0 + size - 1 - i + w):
                if x0 <= x < x0 + size:
                    img[y0 + i][x] = WHITE


def screen_unknown(img):
    l, t, r, b = SCREEN
    rect(img, l, t, r, b, MAROON)
    q = [".#####.", "##...##", "##...##", ".....##", "....##.", "...##..",
         "...##..", ".......", "...##..", "...##.."]
    # Twice as wide as the rows say: strokes two pixels thick read at tray size.
    x0 = l + (r - l + 1 - 14) // 2
    for dy, row in enumerate(q):
        for dx, ch in enumerate(row):
            if ch == "#":
                for sx in range(2):
                    img[t + 3 + dy][x0 + dx * 2 + sx] = LIME


# The characters of small-icons.txt.
LEGEND = {".": CLEAR, "#": BLACK, "m": MAROON, "g": GREY, "s": SILVER, "L": LIME, "W": WHITE}


def read_drawings(path):
    """The pictures of small-icons.txt as {(name, size): img}: after a line "NAME SIZE", SIZE
    rows of SIZE characters; between pictures, blank lines and comments starting with #."""
    drawings = {}
    with open(path) as f:
        lines = f.read().splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        name, size = line.split()
        size = int(size)
        rows = lines[i:i + size]
        i += size
        if len(rows) != size or any(len(row) != size for row in rows):
            sys.exit(f"{path}: {name} {size} is not {size} rows of {size} pixels")
        try:
            drawings[(name, size)] = [[LEGEND[c] for c in row] for row in rows]
        except KeyError as e:
            sys.exit(f"{path}: {name} {size}: no colour is called {e}")
    return drawings


def padded(row_bytes):
    """A bitmap row padded to a whole number of 32-bit words."""
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def icon_image(img):
    """One image of an icon file: the bitmap header (twice the height: colours, then mask), the
    palette, the colour rows and the mask rows, bottom-up."""
    h, w = len(img), len(img[0])
    pal = b"".join(struct.pack("<BBBB", bl, g, r, 0) for (r, g, bl) in PALETTE)
    xor = bytearray()
    andm = bytearray()
    for y in reversed(range(h)):
        row = [0 if c is None else c for c in img[y]]
        xor += padded(bytes((row[x] << 4) | row[x + 1] for x in range(0, w, 2)))
        bits = 0
        for x in range(w):
            bits = (bits << 1) | (1 if img[y][x] is None else 0)
        andm += padded((bits << (-w % 8)).to_bytes((w + 7) // 8, "big"))
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    return header + pal + bytes(xor) + bytes(andm)


def ico(imgs):
    """An icon file holding the images in the order given, each in its own size."""
    images = [icon_image(img) for img in imgs]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, image in zip(imgs, images):
        w, h = len(img[0]), len(img)
        directory += struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def speaker():
    img = canvas(24, 24, SILVER)
    # Magnet box, then the cone widening to the right, then three sound waves.
    rect(img, 3, 9, 7, 14, GREY)
    frame(img, 3, 9, 7, 14, BLACK)
    for i in range(6):
        top, bottom = 9 - i, 14 + i
        x = 8 + i
        for y in range(top, bottom + 1):
            img[y][x] = GREY if i % 2 else SILVER
        img[top][x] = img[bottom][x] = BLACK
    for y in range(3, 21):
        img[y][13] = BLACK
    for radius, colour in ((3, BLACK), (6, BLACK), (9, BLACK)):
        for dy in range(-radius, radius + 1):
            dx = int(round((radius * radius - dy * dy) ** 0.5 * 0.6))
            x, y = 15 + dx, 12 + dy
            if x < 24 and 0 <= y < 24 and dx > 0:
                img[y][x] = colour
    return img


def bmp(img):
    h, w = len(img), len(img[0])
    pal = b"".join(struct.pack("<BBBB", bl, g, r, 0) for (r, g, bl) in PALETTE)
    stride = ((w * 4 + 31) // 32) * 4
    bits = bytearray()
    for y in reversed(range(h)):
        row = bytes((img[y][x] << 4) | img[y][x + 1] for x in range(0, w, 2))
        bits += row + b"\0" * (stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(bits), 0, 0, 16, 0)
    offset = 14 + len(header) + len(pal)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + header + pal + bits


def framed(img):
    """The picture with a clear pixel around it."""
    w = len(img[0])
    return [[CLEAR] * (w + 2)] + [[CLEAR] + row + [CLEAR] for row in img] + [[CLEAR] * (w + 2)]


def small_images(drawings, name):
    """The images after the 32 x 32 one: the small icon's size at 144 DPI (24), at 120 (20) and at
    96 (16), drawn in small-icons.txt, and 22 for the trays of Linux desktops that draw their
    icons at that size: the 20 x 20 drawing with a clear pixel around it, sharp as it is."""
    return [drawings[(name, 24)], framed(drawings[(name, 20)]), drawings[(name, 20)],
            drawings[(name, 16)]]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)
    drawings = read_drawings(os.path.join(here, "small-icons.txt"))
    pictures = {}
    for name, draw in (("ON", screen_on), ("OFF", screen_off), ("UNKNOWN", screen_unknown)):
        img = monitor()
        draw(img)
        pictures[name] = ico([img] + small_images(drawings, name))
    pictures["MAINICON"] = pictures["UNKNOWN"]
    for name, data in pictures.items():
        with open(os.path.join(out, name + ".ico"), "wb") as f:
            f.write(data)
    with open(os.path.join(out, "TTRAYICON.bmp"), "wb") as f:
        f.write(bmp(speaker()))


if __name__ == "__main__":
    main()
