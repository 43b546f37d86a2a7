#!/usr/bin/env python3
"""Makes the benchmark's drawing with a large picture from one single-page .vsdx drawing.

  bench/make-picture-drawing.py SOURCE.vsdx OUT.vsdx [MEGABYTES]

It adds to the first page a picture shape holding an uncompressed 24-bit BMP of about MEGABYTES
(20 unless given) megabytes, compressed in the package as Visio keeps it, the way a scanned plan
or a photo pasted into a drawing arrives. The picture's left half is red and its right half blue,
so that a look at the page tells it was drawn. It prints the package's unpacked size in bytes.
"""

import math
import struct
import sys
import zipfile

PAGE = "visio/pages/page1.xml"
PAGE_RELS = "visio/pages/_rels/page1.xml.rels"
PICTURE = "visio/media/picture1.bmp"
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


def picture_shape(shape_id):
    cells = {"PinX": 4.25, "PinY": 5.5, "Width": 6, "Height": 6, "LocPinX": 3, "LocPinY": 3,
             "ImgOffsetX": 0, "ImgOffsetY": 0, "ImgWidth": 6, "ImgHeight": 6}
    body = "".join("<Cell N='%s' V='%s'/>" % (name, value) for name, value in cells.items())
    return ("<Shape ID='%d' Type='Foreign'>%s<ForeignData ForeignType='Bitmap'>"
            "<Rel r:id='rIdPicture'/></ForeignData></Shape>" % (shape_id, body))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    megabytes = float(sys.argv[3]) if len(sys.argv) == 4 else 20.0
    with zipfile.ZipFile(source) as package:
        parts = {info.filename: package.read(info) for info in package.infolist()}
    page = parts[PAGE].decode("utf-8")
    end = page.rindex("</Shapes>")
    page = page[:end] + picture_shape(100000) + page[end:]
    if not page.count("xmlns:r="):
        page = page.replace("<PageContents ", "<PageContents xmlns:r='http://schemas.openxmlformats."
                            "org/officeDocument/2006/relationships' ", 1)
    parts[PAGE] = page.encode("utf-8")
    relationship = "<Relationship Id='rIdPicture' Type='%s' Target='../media/picture1.bmp'/>" % IMAGE_REL
    rels = parts.get(PAGE_RELS, b"<?xml version='1.0' encoding='UTF-8'?><Relationships xmlns='%s'>"
                     b"</Relationships>" % RELS_NS.encode()).decode("utf-8")
    parts[PAGE_RELS] = rels.replace("</Relationships>", relationship + "</Relationships>").encode()
    types = parts["[Content_Types].xml"].decode("utf-8")
    if 'Extension="bmp"' not in types:
        types = types.replace("<Default ", '<Default Extension="bmp" ContentType="image/bmp"/><Default ', 1)
    parts["[Content_Types].xml"] = types.encode("utf-8")
    parts[PICTURE] = bmp(megabytes)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as package:
        for name, data in parts.items():
            package.writestr(name, data)
    print(sum(len(data) for data in parts.values()))


if __name__ == "__main__":
    main()
