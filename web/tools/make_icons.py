#!/usr/bin/env python3
"""Writes the page's app icons into DIR: icon-192.png and icon-512.png, the
VGA glyphs of a spade and "VX" in bright yellow on the PC's blue, drawn from
web/page/font.js in whole pixels. Only the standard library.

  web/tools/make_icons.py DIR
"""
import base64
import os
import re
import struct
import sys
import zlib

BLUE = (0x00, 0x00, 0xAA)
YELLOW = (0xFF, 0xFF, 0x55)
SPADE = 6
GLYPH_W, GLYPH_H = 8, 16


def font():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, '..', 'page', 'font.js'), encoding='utf-8') as f:
        return base64.b64decode(re.search(r'FONT_8X16 = "([^"]+)"', f.read()).group(1))


def picture(size, glyphs):
    """Rows of RGB pixels: the glyphs side by side, scaled by whole pixels, centred."""
    codes = [SPADE, ord('V'), ord('X')]
    scale = size * 3 // 4 // (GLYPH_W * len(codes))
    left = (size - scale * GLYPH_W * len(codes)) // 2
    top = (size - scale * GLYPH_H) // 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            gx, gy = (x - left) // scale, (y - top) // scale
            on = False
            if 0 <= gy < GLYPH_H and 0 <= gx < GLYPH_W * len(codes):
                bits = glyphs[codes[gx // GLYPH_W] * GLYPH_H + gy]
                on = bool(bits & (0x80 >> (gx % GLYPH_W)))
            row += bytes(YELLOW if on else BLUE)
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    size = len(rows)
    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    raw = b''.join(b'\x00' + row for row in rows)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def main():
    out = sys.argv[1]
    glyphs = font()
    for size in (192, 512):
        with open(os.path.join(out, f'icon-{size}.png'), 'wb') as f:
            f.write(png(picture(size, glyphs)))


if __name__ == '__main__':
    main()
