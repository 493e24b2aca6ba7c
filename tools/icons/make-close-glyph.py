#!/usr/bin/env python3
"""Writes the status window's close-button glyph, resources/bitmaps/BTN_CLOSE.bmp: 10 x 10
pixels, a black diagonal cross two pixels thick on light grey, which the button draws as
transparent (the colour of the bottom-left pixel). Run it again after changing the picture and
commit the file it writes."""

import os
import struct

GREY = (0xC0, 0xC0, 0xC0)
BLACK = (0x00, 0x00, 0x00)

# Black columns of each row, counted from 1 at the top left.
CROSS = {
    3: [2, 3, 8, 9], 4: [3, 4, 7, 8], 5: [4, 5, 6, 7], 6: [5, 6],
    7: [4, 5, 6, 7], 8: [3, 4, 7, 8], 9: [2, 3, 8, 9],
}
SIZE = 10


def pixels():
    return [[BLACK if x in CROSS.get(y, []) else GREY for x in range(1, SIZE + 1)]
            for y in range(1, SIZE + 1)]


def bmp(rows):
    """A 24-bit uncompressed BMP; rows are stored bottom-up, each padded to 4 bytes."""
    stride = (SIZE * 3 + 3) & ~3
    data = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + data


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "resources", "bitmaps", "BTN_CLOSE.bmp")
    with open(path, "wb") as f:
        f.write(bmp(pixels()))


if __name__ == "__main__":
    main()
