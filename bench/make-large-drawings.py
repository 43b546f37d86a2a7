#!/usr/bin/env python3
"""Makes the benchmark's large drawings from one single-page .vsdx drawing.

  bench/make-large-drawings.py SOURCE.vsdx OUT_DIR

For each size (1k, 5k, 20k and 50k shapes) it writes three drawings: "overlapped", the page's
shapes copied over each other on the original page; "tiled", the copies laid side by side on a
page grown to hold them; and "labelled", tiled with every text numbered by its copy, so that no two
copies share a text, as the labels of a real network or floor plan differ. It also writes one
drawing of 200 copies of the page. Every copy gets fresh shape ids, and its connections are
remapped to its own shapes.
"""

import copy
import math
import sys
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

MAIN = "http://schemas.microsoft.com/office/visio/2012/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
TYPES = "http://schemas.openxmlformats.org/package/2006/content-types"
PAGE_REL_TYPE = "http://schemas.microsoft.com/visio/2010/relationships/page"
PAGE_TYPE = "application/vnd.ms-visio.page+xml"
SIZES = (1000, 5000, 20000, 50000)
PAGES = 200

ET.register_namespace("", MAIN)
ET.register_namespace("r", REL)


def q(name):
    return "{%s}%s" % (MAIN, name)


def cell(element, name):
    for c in element.findall(q("Cell")):
        if c.get("N") == name:
            return c
    return None


def shift(element, name, by):
    c = cell(element, name)
    if c is not None and c.get("V") not in (None, ""):
        c.set("V", repr(float(c.get("V")) + by))


def all_shapes(shapes):
    return list(shapes.iter(q("Shape")))


def number_texts(shape, number):
    """Ends each text of `shape` with ` number`, before any line break that ends it."""
    for text in shape.iter(q("Text")):
        holder, attribute = (text[-1], "tail") if len(text) else (text, "text")
        value = getattr(holder, attribute) or ""
        stripped = value.rstrip()
        setattr(holder, attribute, "%s %d%s" % (stripped, number, value[len(stripped):]))


def copied_page(page_root, copies, columns, width, height, numbered=False):
    """The page's contents with `copies` copies of its shapes, `columns` to a row when tiled, their
    texts numbered by copy when `numbered`."""
    shapes = page_root.find(q("Shapes"))
    connects = page_root.find(q("Connects"))
    originals = list(shapes)
    stride = max(int(s.get("ID")) for s in all_shapes(shapes)) + 1
    original_connects = list(connects) if connects is not None else []
    for shape in originals:
        shapes.remove(shape)
    if connects is not None:
        for connect in original_connects:
            connects.remove(connect)
    for k in range(copies):
        dx = (k % columns) * width if columns else 0.0
        dy = (k // columns) * height if columns else 0.0
        for original in originals:
            shape = copy.deepcopy(original)
            for inner in all_shapes(shape):
                inner.set("ID", str(int(inner.get("ID")) + k * stride))
            if numbered:
                number_texts(shape, k + 1)
            if dx or dy:
                for name, by in (("PinX", dx), ("BeginX", dx), ("EndX", dx)):
                    shift(shape, name, by)
                for name in ("PinY", "BeginY", "EndY"):
                    shift(shape, name, dy)
            shapes.append(shape)
        if connects is not None:
            for original in original_connects:
                connect = copy.deepcopy(original)
                for side in ("FromSheet", "ToSheet"):
                    connect.set(side, str(int(connect.get(side)) + k * stride))
                connects.append(connect)
    return page_root


def write(source, target, parts):
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            if item.filename not in parts:
                zout.writestr(item, zin.read(item.filename))
        for name, data in parts.items():
            zout.writestr(name, data)


def xml(root):
    return ET.tostring(root, encoding="utf-8", xml_declaration=True)


def unprefixed(root, namespace):
    ET.register_namespace("", namespace)
    try:
        return xml(root)
    finally:
        ET.register_namespace("", MAIN)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(source) as z:
        pages_xml = z.read("visio/pages/pages.xml")
        page_xml = z.read("visio/pages/page1.xml")
        page_rels = z.read("visio/pages/_rels/page1.xml.rels") if "visio/pages/_rels/page1.xml.rels" in z.namelist() else None
        pages_rels = z.read("visio/pages/_rels/pages.xml.rels")
        types_xml = z.read("[Content_Types].xml")
    pages = ET.fromstring(pages_xml)
    page_sheet = pages.find(q("Page")).find(q("PageSheet"))
    width = float(cell(page_sheet, "PageWidth").get("V"))
    height = float(cell(page_sheet, "PageHeight").get("V"))
    per_copy = len(all_shapes(ET.fromstring(page_xml).find(q("Shapes"))))
    stem = source.stem

    for size in SIZES:
        copies = math.ceil(size / per_copy)
        label = "%dk" % (size // 1000)
        for kind in ("overlapped", "tiled", "labelled"):
            columns = math.ceil(math.sqrt(copies)) if kind != "overlapped" else 0
            root = copied_page(ET.fromstring(page_xml), copies, columns, width, height,
                               numbered=kind == "labelled")
            parts = {"visio/pages/page1.xml": xml(root)}
            if columns:
                grown = ET.fromstring(pages_xml)
                sheet = grown.find(q("Page")).find(q("PageSheet"))
                rows = math.ceil(copies / columns)
                cell(sheet, "PageWidth").set("V", repr(width * columns))
                cell(sheet, "PageHeight").set("V", repr(height * rows))
                # Shapes are placed from the page's bottom, so the first row sits at the bottom.
                parts["visio/pages/pages.xml"] = xml(grown)
            name = out / ("%s-%s-%s.vsdx" % (stem, label, kind))
            write(source, name, parts)
            print(name, copies * per_copy, "shapes")

    # Many pages: the page part copied, each copy listed, related and typed.
    many = ET.fromstring(pages_xml)
    first = many.find(q("Page"))
    rels = ET.fromstring(pages_rels)
    types = ET.fromstring(types_xml)
    parts = {}
    for n in range(2, PAGES + 1):
        page = copy.deepcopy(first)
        page.set("ID", str(10000 + n))
        for attribute in ("NameU", "Name"):
            page.set(attribute, "Page-%d" % n)
        page.find(q("Rel")).set("{%s}id" % REL, "rIdPage%d" % n)
        many.append(page)
        ET.SubElement(rels, "{%s}Relationship" % PACKAGE_REL,
                      {"Id": "rIdPage%d" % n, "Type": PAGE_REL_TYPE, "Target": "page%d.xml" % n})
        ET.SubElement(types, "{%s}Override" % TYPES,
                      {"PartName": "/visio/pages/page%d.xml" % n, "ContentType": PAGE_TYPE})
        parts["visio/pages/page%d.xml" % n] = page_xml
        if page_rels is not None:
            parts["visio/pages/_rels/page%d.xml.rels" % n] = page_rels
    parts["visio/pages/pages.xml"] = xml(many)
    # Each in its own namespace, unprefixed, as package readers expect.
    parts["visio/pages/_rels/pages.xml.rels"] = unprefixed(rels, PACKAGE_REL)
    parts["[Content_Types].xml"] = unprefixed(types, TYPES)
    name = out / ("%s-%dpages.vsdx" % (stem, PAGES))
    write(source, name, parts)
    print(name, PAGES * per_copy, "shapes")


if __name__ == "__main__":
    main()
