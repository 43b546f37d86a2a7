#!/usr/bin/env python3
"""Makes the benchmark's drawing with a large picture from one single-page .vsdx drawing.

  bench/make-picture-drawing.py SOURCE.vsdx OUT.vsdx [MEGABYTES[,MEGABYTES...]]

It adds to the first page a picture shape for each size given (20 unless given), each holding an
uncompressed 24-bit BMP of about that many megabytes, compressed in the package as Visio keeps it,
the way scanned plans or photos pasted into a drawing arrive. Each picture's left half is red and
its right half blue, so that a look at the page tells it was drawn. It prints the package's
unpacked size in bytes.
"""

import math
import struct
import sys
import zipfile

PAGE = "visio/pages/page1.xml"
PAGE_RELS = "visio/pages/_rels/page1.xml.rels"
IMAGE_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"
RELS_NS = "http://schemas.openxmlformats.org/package/2006/relationships"


def bmp(megabytes):
    side = int(math.sqrt(megabytes * 1024 * 1024 / 3))
    side -= side % 4  # rows without padding
    half = side // 2
    row = b"\x00\x00\xff" * half + b"\xff\x00\x00" * (side - half)  # BGR: red, then blue
    pixels = row * side
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    return header + info + pixels


def picture_shape(number):
    """The number-th picture, two inches a side, in a row along the page's foot."""
    cells = {"PinX": 1.25 + 2.25 * number, "PinY": 1.25, "Width": 2, "Height": 2, "LocPinX": 1,
             "LocPinY": 1, "ImgOffsetX": 0, "ImgOffsetY": 0, "ImgWidth": 2, "ImgHeight": 2}
    body = "".join("<Cell N='%s' V='%s'/>" % (name, value) for name, value in cells.items())
    return ("<Shape ID='%d' Type='Foreign'>%s<ForeignData ForeignType='Bitmap'>"
            "<Rel r:id='rIdPicture%d'/></ForeignData></Shape>" % (100000 + number, body, number))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    sizes = [float(size) for size in sys.argv[3].split(",")] if len(sys.argv) == 4 else [20.0]
    with zipfile.ZipFile(source) as package:
        parts = {info.filename: package.read(info) for info in package.infolist()}
    page = parts[PAGE].decode("utf-8")
    end = page.rindex("</Shapes>")
    page = page[:end] + "".join(picture_shape(n) for n in range(len(sizes))) + page[end:]
    if not page.count("xmlns:r="):
        page = page.replace("<PageContents ", "<PageContents xmlns:r='http://schemas.openxmlformats."
                            "org/officeDocument/2006/relationships' ", 1)
    parts[PAGE] = page.encode("utf-8")
    relationship = "".join("<Relationship Id='rIdPicture%d' Type='%s' Target='../media/picture%d.bmp'/>"
                           % (n, IMAGE_REL, n) for n in range(len(sizes)))
    rels = parts.get(PAGE_RELS, b"<?xml version='1.0' encoding='UTF-8'?><Relationships xmlns='%s'>"
                     b"</Relationships>" % RELS_NS.encode()).decode("utf-8")
    parts[PAGE_RELS] = rels.replace("</Relationships>", relationship + "</Relationships>").encode()
    types = parts["[Content_Types].xml"].decode("utf-8")
    if 'Extension="bmp"' not in types:
        types = types.replace("<Default ", '<Default Extension="bmp" ContentType="image/bmp"/><Default ', 1)
    parts["[Content_Types].xml"] = types.encode("utf-8")
    for n, megabytes in enumerate(sizes):
        parts["visio/media/picture%d.bmp" % n] = bmp(megabytes)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as package:
        for name, data in parts.items():
            package.writestr(name, data)
    print(sum(len(data) for data in parts.values()))


if __name__ == "__main__":
    main()
