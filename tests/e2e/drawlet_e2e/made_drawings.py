"""Small drawings made by a scenario in its own folder: a .vsdx package of pages of filled boxes, each
box in a colour of its own, so the scenario finds it on the screen by that colour, and each box with
the hyperlink the scenario follows.
"""

import zipfile
from xml.sax.saxutils import quoteattr

VISIO_NAMESPACES = ("xmlns='http://schemas.microsoft.com/office/visio/2012/main' "
                    "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'")
RELATIONSHIPS = "http://schemas.openxmlformats.org/package/2006/relationships"
VISIO_RELATIONSHIPS = "http://schemas.microsoft.com/visio/2010/relationships"
XML_HEAD = "<?xml version='1.0' encoding='utf-8'?>"


class Box:
    """A filled box, `centre` and `size` in inches with y up from the page's bottom as the file has it,
    and the link it carries (address, sub-address), or none."""

    def __init__(self, name, colour, centre, size=(1.0, 0.6), address="", sub_address=""):
        self.name, self.colour, self.centre, self.size = name, colour, centre, size
        self.address, self.sub_address = address, sub_address

    def xml(self, shape_id):
        width, height = self.size
        cells = {"PinX": self.centre[0], "PinY": self.centre[1], "Width": width, "Height": height,
                 "LocPinX": width / 2, "LocPinY": height / 2, "FillForegnd": "#%02X%02X%02X" % self.colour,
                 "FillPattern": 1, "LineWeight": 0.01, "LineColor": "#000000", "LinePattern": 1}
        corners = [(0, 0), (width, 0), (width, height), (0, height), (0, 0)]
        rows = "".join(
            f"<Row T='{'MoveTo' if i == 0 else 'LineTo'}' IX='{i + 1}'>"
            f"<Cell N='X' V='{x}'/><Cell N='Y' V='{y}'/></Row>" for i, (x, y) in enumerate(corners))
        link = ""
        if self.address or self.sub_address:
            link = ("<Section N='Hyperlink'><Row N='Row_1'>"
                    f"<Cell N='Description' V={quoteattr(self.name)}/>"
                    f"<Cell N='Address' V={quoteattr(self.address)}/>"
                    f"<Cell N='SubAddress' V={quoteattr(self.sub_address)}/></Row></Section>")
        return (f"<Shape ID='{shape_id}' NameU={quoteattr(self.name)} Name={quoteattr(self.name)} Type='Shape'>"
                + "".join(f"<Cell N='{name}' V={quoteattr(str(value))}/>" for name, value in cells.items())
                + f"<Section N='Geometry' IX='0'><Cell N='NoFill' V='0'/><Cell N='NoLine' V='0'/>{rows}</Section>"
                + link + "</Shape>")


def relationship(rid, kind, target, base=VISIO_RELATIONSHIPS):
    return f"<Relationship Id='{rid}' Type='{base}/{kind}' Target='{target}'/>"


def relationships(*entries):
    return f"{XML_HEAD}<Relationships xmlns='{RELATIONSHIPS}'>{''.join(entries)}</Relationships>"


def write_vsdx(path, pages, size=(4.0, 3.0)):
    """Writes a drawing of `pages`, a list of (page name, [Box]), every page `size` inches."""
    overrides = "".join(
        f"<Override PartName='/visio/pages/page{n}.xml' ContentType='application/vnd.ms-visio.page+xml'/>"
        for n in range(1, len(pages) + 1))
    parts = {
        "[Content_Types].xml": (
            f"{XML_HEAD}<Types xmlns='http://schemas.openxmlformats.org/package/2006/content-types'>"
            "<Default Extension='rels' ContentType='application/vnd.openxmlformats-package.relationships+xml'/>"
            "<Default Extension='xml' ContentType='application/xml'/>"
            "<Override PartName='/visio/document.xml' ContentType='application/vnd.ms-visio.drawing.main+xml'/>"
            "<Override PartName='/visio/pages/pages.xml' ContentType='application/vnd.ms-visio.pages+xml'/>"
            f"{overrides}</Types>"),
        "_rels/.rels": relationships(relationship("rId1", "document", "visio/document.xml")),
        "visio/_rels/document.xml.rels": relationships(relationship("rId1", "pages", "pages/pages.xml")),
        "visio/document.xml": (
            f"{XML_HEAD}<VisioDocument {VISIO_NAMESPACES}><StyleSheets>"
            "<StyleSheet ID='0' NameU='No Style' Name='No Style'><Cell N='LineWeight' V='0.01'/>"
            "<Cell N='LineColor' V='0'/><Cell N='LinePattern' V='1'/><Cell N='FillForegnd' V='1'/>"
            "<Cell N='FillPattern' V='1'/></StyleSheet></StyleSheets></VisioDocument>"),
        "visio/pages/pages.xml": (
            f"{XML_HEAD}<Pages {VISIO_NAMESPACES}>" + "".join(
                f"<Page ID='{n}' NameU={quoteattr(name)} Name={quoteattr(name)}><PageSheet>"
                f"<Cell N='PageWidth' V='{size[0]}'/><Cell N='PageHeight' V='{size[1]}'/></PageSheet>"
                f"<Rel r:id='rId{n + 1}'/></Page>" for n, (name, _) in enumerate(pages)) + "</Pages>"),
        "visio/pages/_rels/pages.xml.rels": relationships(
            *(relationship(f"rId{n}", "page", f"page{n}.xml") for n in range(1, len(pages) + 1))),
    }
    for n, (_, boxes) in enumerate(pages, start=1):
        shapes = "".join(box.xml(shape_id) for shape_id, box in enumerate(boxes, start=1))
        parts[f"visio/pages/page{n}.xml"] = (
            f"{XML_HEAD}<PageContents {VISIO_NAMESPACES}><Shapes>{shapes}</Shapes></PageContents>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in parts.items():
            package.writestr(name, text.encode("utf-8"))
    return path
