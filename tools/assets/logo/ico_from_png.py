#!/usr/bin/env python3
"""Wraps one 256 x 256 RGBA PNG into a Windows icon file holding that one image.

Icons of 256 pixels store their image as PNG inside the ICO container; the
directory entry writes 0 for the width and height (meaning 256) and 32 bits
per pixel. Only the standard library is used.

Usage: ico_from_png.py IMAGE.png OUTPUT.ico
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
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    data = open(sys.argv[1], "rb").read()
    width, height, depth, colour_type = png_header(data)
    # 8-bit RGBA is the only PNG form that is 32 bits per pixel.
    if (width, height) != (256, 256) or depth != 8 or colour_type != 6:
        raise SystemExit(f"ico_from_png: need a 256x256 8-bit RGBA PNG, got {width}x{height} "
                         f"depth {depth} colour type {colour_type}")
    header = struct.pack("<HHH", 0, 1, 1)                      # reserved, type icon, one image
    entry = struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(data), 6 + 16)
    with open(sys.argv[2], "wb") as out:
        out.write(header + entry + data)


if __name__ == "__main__":
    main()
