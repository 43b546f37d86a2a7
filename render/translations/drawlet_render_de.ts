<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DrawingViewer::CommandTexts</name>
    <message>
        <source>%1: only local files and file:// addresses can be read</source>
        <translation>%1: nur lokale Dateien und file://-Adressen können gelesen werden</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei nicht gefunden</translation>
    </message>
    <message>
        <source>%1: the file cannot be read</source>
        <translation>%1: die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: not a Visio drawing, template or stencil</source>
        <translation>%1: keine Visio-Zeichnung, -Vorlage oder -Schablone</translation>
    </message>
    <message>
        <source>%1: the drawing is damaged and cannot be shown</source>
        <translation>%1: die Zeichnung ist beschädigt und kann nicht angezeigt werden</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>drawlet-render: page %1 would be %2 × %3 pixels, more than a PNG page may have; it is written at %4 × %5 pixels, %6 pixels per inch</source>
        <translation>drawlet-render: Seite %1 wäre %2 × %3 Pixel groß, mehr als eine PNG-Seite haben darf; sie wird mit %4 × %5 Pixeln geschrieben, %6 Pixel pro Zoll</translation>
    </message>
    <message>
        <source>The drawing to read.</source>
        <translation>Die zu lesende Zeichnung.</translation>
    </message>
    <message>
        <source>Scale of PNG and SVG pages, 1 = 96 pixels per inch.</source>
        <translation>Maßstab von PNG- und SVG-Seiten, 1 = 96 Pixel pro Zoll.</translation>
    </message>
    <message>
        <source>drawlet-render: a PDF page has its drawing page&apos;s size; --scale is for png and svg</source>
        <translation>drawlet-render: eine PDF-Seite hat die Größe ihrer Zeichnungsseite; --scale gilt für png und svg</translation>
    </message>
    <message>
        <source>drawlet-render: the scale must be a number above 0 and at most 100</source>
        <translation>drawlet-render: der Maßstab muss eine Zahl über 0 und höchstens 100 sein</translation>
    </message>
    <message>
        <source>%1: the first page has no size</source>
        <translation>%1: die erste Seite hat keine Größe</translation>
    </message>
    <message>
        <source>%1: not enough memory for the thumbnail</source>
        <translation>%1: nicht genug Speicher für das Vorschaubild</translation>
    </message>
    <message>
        <source>Makes a PNG thumbnail of the first page of a Visio drawing.</source>
        <translation>Erstellt ein PNG-Vorschaubild der ersten Seite einer Visio-Zeichnung.</translation>
    </message>
    <message>
        <source>The thumbnail&apos;s longer side in pixels.</source>
        <translation>Die längere Seite des Vorschaubilds in Pixeln.</translation>
    </message>
    <message>
        <source>The drawing: a path or a file:// URI.</source>
        <translation>Die Zeichnung: ein Pfad oder eine file://-URI.</translation>
    </message>
    <message>
        <source>The PNG file to write.</source>
        <translation>Die zu schreibende PNG-Datei.</translation>
    </message>
    <message>
        <source>the size must be a whole number from 1 to %1</source>
        <translation>die Größe muss eine ganze Zahl von 1 bis %1 sein</translation>
    </message>
    <message>
        <source>page %1: not enough memory for its pixels; try a smaller --scale</source>
        <translation>Seite %1: nicht genug Speicher für ihre Pixel; ein kleinerer --scale hilft</translation>
    </message>
    <message>
        <source>drawlet-render: no page has a layer named %1</source>
        <translation>drawlet-render: keine Seite hat eine Ebene namens %1</translation>
    </message>
    <message>
        <source>standard output cannot be written</source>
        <translation>die Standardausgabe kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Paints the pages of a Visio drawing into PNG, SVG or PDF files, or writes what it holds as JSON or text.</source>
        <translation>Zeichnet die Seiten einer Visio-Zeichnung in PNG-, SVG- oder PDF-Dateien oder schreibt ihren Inhalt als JSON oder Text.</translation>
    </message>
    <message>
        <source>The folder for page-N.png or page-N.svg, the PDF, JSON or text file, or - for JSON or text on standard output.</source>
        <translation>Der Ordner für page-N.png oder page-N.svg, die PDF-, JSON- oder Textdatei, oder - für JSON oder Text auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>png, svg, pdf, json or text; png if not given.</source>
        <translation>png, svg, pdf, json oder text; ohne Angabe png.</translation>
    </message>
    <message>
        <source>Leaves out the shapes of layer NAME; may be repeated.</source>
        <translation>Lässt die Shapes der Ebene NAME weg; darf mehrfach stehen.</translation>
    </message>
    <message>
        <source>Draws the shapes of layer NAME, though the drawing hides it; may be repeated.</source>
        <translation>Zeichnet die Shapes der Ebene NAME, auch wenn die Zeichnung sie ausblendet; darf mehrfach stehen.</translation>
    </message>
    <message>
        <source>drawlet-render: the format must be png, svg, pdf, json or text</source>
        <translation>drawlet-render: das Format muss png, svg, pdf, json oder text sein</translation>
    </message>
    <message>
        <source>drawlet-render: --scale is for png and svg</source>
        <translation>drawlet-render: --scale gilt für png und svg</translation>
    </message>
</context>
</TS>
