#!/usr/bin/env python3
"""Wraps square RGBA PNGs (at most 256 pixels) into one Windows icon file.

Each image is stored as PNG inside the ICO container, which Windows reads
since Vista; a directory entry writes 0 for a width or height of 256, and 32
bits per pixel. Only the standard library is used.

Usage: ico_from_png.py IMAGE.png [IMAGE.png...] OUTPUT.ico
"""

import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_header(data):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        raise SystemExit("ico_from_png: not a PNG file")
    width, height, depth, colour_type = struct.unpack(">IIBB", data[16:26])
    return width, height, depth, colour_type


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    images = [open(name, "rb").read() for name in sys.argv[1:-1]]
    header = struct.pack("<HHH", 0, 1, len(images))            # reserved, type icon, image count
    entries = b""
    offset = 6 + 16 * len(images)
    for data in images:
        width, height, depth, colour_type = png_header(data)
        # 8-bit RGBA is the only PNG form that is 32 bits per pixel.
        if width != height or width > 256 or depth != 8 or colour_type != 6:
            raise SystemExit(f"ico_from_png: need a square 8-bit RGBA PNG of at most 256 pixels, got "
                             f"{width}x{height} depth {depth} colour type {colour_type}")
        side = width % 256                                     # 256 is written as 0
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[-1], "wb") as out:
        out.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
