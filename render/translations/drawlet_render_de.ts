<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DrawingViewer::CommandTexts</name>
    <message>
        <source>%1: only local files and file:// addresses can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the drawing has no pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a Visio drawing, template or stencil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the drawing is damaged and cannot be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drawlet-render: page %1 would be %2 × %3 pixels, more than a PNG page may have; it is written at %4 × %5 pixels, %6 pixels per inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paints the pages of a Visio drawing into PNG, SVG or PDF files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for page-N.png or page-N.svg, or the PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>png, svg or pdf; png if not given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale of PNG and SVG pages, 1 = 96 pixels per inch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drawlet-render: the format must be png, svg or pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drawlet-render: a PDF page has its drawing page&apos;s size; --scale is for png and svg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drawlet-render: the scale must be a number above 0 and at most 100</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
