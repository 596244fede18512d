"""BMP files for the end-to-end tests, in plain Python: written from pixels,
read back, cut out of a screenshot (with ImageMagick), and marked with the
DPI they were taken at.

Pixels are (red, green, blue) tuples, rows from the top; a pixel written
at 32 bits may be (red, green, blue, alpha), the alpha 255 otherwise.
"""

import struct
import subprocess
from pathlib import Path

FILE_HEADER = 14
INFO_HEADER = 40
# Where the BITMAPINFOHEADER's horizontal and vertical pixels per metre lie
# in the file.
PELS_PER_METRE_X = FILE_HEADER + 24
PELS_PER_METRE_Y = FILE_HEADER + 28


def pixels_per_metre(dpi):
    """The pixels per metre of a DPI, rounded: 96 is 3780, 144 is 5669."""
    return round(dpi * 10000 / 254)


def write_bmp(path, rows, bits=24, top_down=False, dpi=96):
    """Writes the rows of pixels as an uncompressed BMP of 24 or 32 bits;
    at 32 bits each pixel's fourth value, when it has one, is its alpha."""
    height, width = len(rows), len(rows[0])
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    for row in (rows if top_down else reversed(rows)):
        line = bytearray()
        for red, green, blue, *alpha in row:
            line += bytes((blue, green, red, *(alpha or [255]))[:bits // 8])
        data += line + bytes(stride - len(line))
    ppm = pixels_per_metre(dpi)
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER, width, -height if top_down else height, 1,
                       bits, 0, len(data), ppm, ppm, 0, 0)
    offset = FILE_HEADER + INFO_HEADER
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    Path(path).write_bytes(head + info + data)


def read_bmp(path):
    """The rows of pixels of an uncompressed BMP of 24 or 32 bits."""
    data = Path(path).read_bytes()
    if data[:2] != b"BM":
        raise ValueError(f"{path} is not a BMP file")
    (offset,) = struct.unpack_from("<I", data, 10)
    size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, FILE_HEADER)
    if bits not in (24, 32) or compression != 0:
        raise ValueError(f"{path}: {bits} bits, compression {compression}")
    step = bits // 8
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for index in range(abs(height)):
        start = offset + index * stride
        line = data[start:start + width * step]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), step)])
    return rows if height < 0 else rows[::-1]


def mark_dpi(path, dpi):
    """Sets the BMP's pixels per metre, in both directions, to the DPI's."""
    with open(path, "r+b") as file:
        for offset in (PELS_PER_METRE_X, PELS_PER_METRE_Y):
            file.seek(offset)
            file.write(struct.pack("<i", pixels_per_metre(dpi)))


def dpi_marks(path):
    """The BMP's pixels per metre, horizontal and vertical."""
    data = Path(path).read_bytes()
    return (struct.unpack_from("<i", data, PELS_PER_METRE_X)[0],
            struct.unpack_from("<i", data, PELS_PER_METRE_Y)[0])


def cut_bmp(screenshot, box, out, dpi=None):
    """Cuts box (left, top, width, height) out of a screenshot into a 24-bit
    bottom-up BMP, marked with the DPI when one is given."""
    left, top, width, height = box
    subprocess.run(["convert", str(screenshot), "-crop", f"{width}x{height}+{left}+{top}",
                    "+repage", "-alpha", "off", "-type", "TrueColor", f"BMP3:{out}"], check=True)
    rows = read_bmp(out)
    if len(rows) != height or len(rows[0]) != width:
        raise AssertionError(f"{box} is not wholly on the screenshot {screenshot}")
    if dpi is not None:
        mark_dpi(out, dpi)
    return out
