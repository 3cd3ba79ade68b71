"""Reads and writes 8-bit RGBA PNG files with the standard library only.

The art pipeline re-encodes every picture through write_png so that the bytes depend only on
the pixels: no timestamps, no text chunks, one fixed filter choice and zlib at level 9.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Image:
    """Straight (not premultiplied) RGBA pixels, rows top to bottom, 4 bytes per pixel."""

    def __init__(self, width, height, data=None):
        self.width = width
        self.height = height
        self.data = bytearray(data) if data is not None else bytearray(width * height * 4)

    def row(self, y):
        start = y * self.width * 4
        return self.data[start:start + self.width * 4]

    def crop(self, left, top, width, height):
        out = Image(width, height)
        for y in range(height):
            src = ((top + y) * self.width + left) * 4
            out.data[y * width * 4:(y + 1) * width * 4] = self.data[src:src + width * 4]
        return out

    def paste(self, other, left, top):
        """Copies other's pixels over this image (no blending)."""
        for y in range(other.height):
            dst = ((top + y) * self.width + left) * 4
            self.data[dst:dst + other.width * 4] = other.data[y * other.width * 4:(y + 1) * other.width * 4]

    def is_transparent(self):
        return all(a == 0 for a in self.data[3::4])


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    pos = 0
    for y in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = bytearray((x + p) & 0xFF for x, p in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], upleft)) & 0xFF
        elif kind != 0:
            raise ValueError("unknown PNG filter %d" % kind)
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return out


def read_png(path):
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:8] != SIGNATURE:
        raise ValueError("%s is not a PNG file" % path)
    pos = 8
    idat = []
    width = height = depth = colour = interlace = None
    while pos < len(blob):
        length, kind = struct.unpack(">I4s", blob[pos:pos + 8])
        body = blob[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("%s: only 8-bit RGB/RGBA non-interlaced PNG is supported" % path)
    bpp = 4 if colour == 6 else 3
    pixels = _unfilter(zlib.decompress(b"".join(idat)), width, height, bpp)
    if bpp == 3:
        rgba = bytearray(width * height * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = pixels[0::3], pixels[1::3], pixels[2::3]
        rgba[3::4] = b"\xff" * (width * height)
        pixels = rgba
    return Image(width, height, pixels)


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def encode_png(image):
    stride = image.width * 4
    raw = bytearray()
    for y in range(image.height):
        # Rows go in unfiltered: the game's image reader (SFML's) undoes a filter byte by byte,
        # which made up most of the time it spent on a picture; deflate at level 9 still finds the
        # repeats of flat sprites and sky gradients, so the files stay about as small.
        raw += b"\x00" + image.data[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def write_png(path, image):
    with open(path, "wb") as f:
        f.write(encode_png(image))


def main(paths):
    """Writes each 8-bit RGB or RGBA PNG file again with the fixed settings; its pixels stay."""
    for path in paths:
        write_png(path, read_png(path))


if __name__ == "__main__":
    import sys

    main(sys.argv[1:])
