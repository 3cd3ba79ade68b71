"""What the fixture generators write alike: flat-colour PNG grids and Tiled's base64 tile data.

zstd comes from the `zstd` command (Debian package zstd). The output is deterministic.
"""
import base64
import gzip
import pathlib
import struct
import subprocess
import tempfile
import zlib


def png(path, width, height, cell_width, cell_height, colours):
    """A plain RGB PNG: a grid of cells, coloured in turn row by row."""
    columns = max(1, width // cell_width)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            index = (y // cell_height) * columns + min(x // cell_width, columns - 1)
            row += bytes(colours[index % len(colours)])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data + chunk(b"IEND", b""))


def zstd(raw, frame):
    """raw compressed by the zstd command, as one of the frames Tiled's files hold:
    "streamed", from a pipe, its size unknown to the compressor;
    "sized", with the size known up front, as Tiled compresses: the frame's window is no larger than
    the data;
    "one_segment", from a file, as Tiled does from a buffer: one segment with its size in the frame
    header."""
    command = ["zstd", "-q", "-c", "-19", "--no-check"]
    if frame == "one_segment":
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder) / "gids.bin"
            source.write_bytes(raw)
            return subprocess.run(command + [str(source)], stdout=subprocess.PIPE, check=True).stdout
    if frame == "sized":
        command.append("--stream-size=%d" % len(raw))
    return subprocess.run(command, input=raw, stdout=subprocess.PIPE, check=True).stdout


def tile_data(gids, compression, zstd_frame):
    """The gids as base64 tile data: little-endian 32-bit, compressed with "zlib", "gzip" or "zstd"
    (in the frame named, see zstd), or plain for any other compression."""
    raw = b"".join(struct.pack("<I", gid) for gid in gids)
    if compression == "zlib":
        raw = zlib.compress(raw, 9)
    elif compression == "gzip":
        raw = gzip.compress(raw, 9, mtime=0)
    elif compression == "zstd":
        raw = zstd(raw, zstd_frame)
    return base64.b64encode(raw).decode("ascii")
