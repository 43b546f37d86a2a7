<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>DrawingViewer::CommentMarks</name>
    <message>
        <source>Unknown author</source>
        <translation>Unbekannter Verfasser</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::DocumentLoader</name>
    <message>
        <source>The file was not found.</source>
        <translation>Die Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Opening the drawing was cancelled.</source>
        <translation>Das Öffnen der Zeichnung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The file is not a Visio drawing.</source>
        <translation>Die Datei ist keine Visio-Zeichnung.</translation>
    </message>
    <message>
        <source>The drawing is damaged or uses a form this viewer cannot read.</source>
        <translation>Die Zeichnung ist beschädigt oder liegt in einer Form vor, die dieser Viewer nicht lesen kann.</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Netzwerkfehler: %1</translation>
    </message>
    <message>
        <source>Addresses of the kind &quot;%1:&quot; cannot be opened.</source>
        <translation>Adressen der Art „%1:“ können nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::DocumentOpening</name>
    <message>
        <source>Cannot open &quot;%1&quot;.
%2</source>
        <translation>„%1“ kann nicht geöffnet werden.
%2</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::DrawingPrinter</name>
    <message>
        <source>Printing...</source>
        <translation>Wird gedruckt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::FindBar</name>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Text in the drawing</source>
        <translation>Text in der Zeichnung</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Previous Match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Next Match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Close Find Bar</source>
        <translation>Suchleiste schließen</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::HyperlinkFollower</name>
    <message>
        <source>Follow Link</source>
        <translation>Verknüpfung folgen</translation>
    </message>
    <message>
        <source>Open this address with the desktop&apos;s program for it?

%1</source>
        <translation>Diese Adresse mit dem Programm öffnen, das der Desktop dafür vorsieht?

%1</translation>
    </message>
    <message>
        <source>The link leads to &quot;%1&quot;, which is not a page of this drawing.</source>
        <translation>Die Verknüpfung führt zu „%1“, einer Seite, die es in dieser Zeichnung nicht gibt.</translation>
    </message>
    <message>
        <source>The link to &quot;%1&quot; is not followed: the viewer opens only pages and Visio drawings, and web and mail addresses after asking.</source>
        <translation>Der Verknüpfung zu „%1“ wird nicht gefolgt: Der Viewer öffnet nur Seiten und Visio-Zeichnungen, Web- und E-Mail-Adressen erst nach Rückfrage.</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::LayersPropertiesPage</name>
    <message>
        <source>This page has no layers.</source>
        <translation>Diese Seite hat keine Ebenen.</translation>
    </message>
    <message>
        <source>No drawing is shown.</source>
        <translation>Es wird keine Zeichnung angezeigt.</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Ebene</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::LoadOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reading the drawing…</source>
        <translation>Die Zeichnung wird gelesen …</translation>
    </message>
    <message>
        <source>%1 KB received</source>
        <translation>%1 KB empfangen</translation>
    </message>
    <message>
        <source>No drawing is open.
Open one from the File menu: from disk, from a web address or from a template.</source>
        <translation>Keine Zeichnung geöffnet.
Öffnen Sie eine über das Menü Datei: von der Festplatte, von einer Webadresse oder aus einer Vorlage.</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::MarkupPropertiesPage</name>
    <message>
        <source>Show markup</source>
        <translation>Markierungen anzeigen</translation>
    </message>
    <message>
        <source>The drawing has no comments.</source>
        <translation>Die Zeichnung hat keine Kommentare.</translation>
    </message>
    <message>
        <source>No drawing is shown.</source>
        <translation>Es wird keine Zeichnung angezeigt.</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Verfasser</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::ShapeDataPanel</name>
    <message>
        <source>Shape Data</source>
        <translation>Shape-Daten</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>No shape is selected.</source>
        <translation>Es ist kein Shape ausgewählt.</translation>
    </message>
    <message>
        <source>Shape %1</source>
        <translation>Shape %1</translation>
    </message>
    <message>
        <source>%1 has no shape data.</source>
        <translation>%1 hat keine Shape-Daten.</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::ViewerAboutBox</name>
    <message>
        <source>About the Drawing Viewer</source>
        <translation>Über den Zeichnungsviewer</translation>
    </message>
    <message>
        <source>Drawlet Drawing Viewer %1
Reads Visio drawings with libvisio %2 and librevenge.</source>
        <translation>Drawlet-Zeichnungsviewer %1
Liest Visio-Zeichnungen mit libvisio %2 und librevenge.</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::ViewerHelpWindow</name>
    <message>
        <source>Drawing Viewer Help</source>
        <translation>Hilfe zum Zeichnungsviewer</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Viewing a drawing&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Zoom:&lt;/b&gt; hold Ctrl and turn the mouse wheel, or press + and -. The zoom follows the pointer. &lt;i&gt;Fit Page&lt;/i&gt; shows the whole page, &lt;i&gt;Fit Width&lt;/i&gt; its full width.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Pan:&lt;/b&gt; drag the page with the left mouse button, turn the mouse wheel, or use the scroll bars and the arrow keys.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Pages:&lt;/b&gt; click a page tab, or use the toolbar&apos;s page buttons.&lt;/p&gt;&lt;h3&gt;Keys&lt;/h3&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;+ / -&lt;/td&gt;&lt;td&gt;zoom in / out&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Page Down / Page Up&lt;/td&gt;&lt;td&gt;next / previous page&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Home / End&lt;/td&gt;&lt;td&gt;first / last page&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Arrow keys&lt;/td&gt;&lt;td&gt;scroll&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Right-click the toolbar to choose its buttons, and the page for zoom, page and property commands.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Eine Zeichnung ansehen&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Zoom:&lt;/b&gt; Halten Sie die Strg-Taste gedrückt und drehen Sie das Mausrad, oder drücken Sie + und -. Der Zoom folgt dem Mauszeiger. &lt;i&gt;Ganze Seite&lt;/i&gt; zeigt die ganze Seite, &lt;i&gt;Seitenbreite&lt;/i&gt; ihre volle Breite.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Verschieben:&lt;/b&gt; Ziehen Sie die Seite mit der linken Maustaste, drehen Sie das Mausrad, oder verwenden Sie die Bildlaufleisten und die Pfeiltasten.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Seiten:&lt;/b&gt; Klicken Sie auf ein Seitenregister, oder verwenden Sie die Seitenschaltflächen der Symbolleiste.&lt;/p&gt;&lt;h3&gt;Tasten&lt;/h3&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;+ / -&lt;/td&gt;&lt;td&gt;vergrößern / verkleinern&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Bild ab / Bild auf&lt;/td&gt;&lt;td&gt;nächste / vorherige Seite&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pos1 / Ende&lt;/td&gt;&lt;td&gt;erste / letzte Seite&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pfeiltasten&lt;/td&gt;&lt;td&gt;blättern&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Klicken Sie mit der rechten Maustaste auf die Symbolleiste, um ihre Schaltflächen auszuwählen, und auf die Seite für Befehle zu Zoom, Seiten und Eigenschaften.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Finding, copying and printing&lt;/h3&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Ctrl+F&lt;/td&gt;&lt;td&gt;find a text on every page, as you type&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Return / Shift+Return, F3 / Shift+F3&lt;/td&gt;&lt;td&gt;next / previous match&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Escape&lt;/td&gt;&lt;td&gt;close the find bar&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ctrl+C&lt;/td&gt;&lt;td&gt;copy the text of the shape you clicked&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ctrl+P&lt;/td&gt;&lt;td&gt;print, or print to a PDF file&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;h3&gt;Suchen, Kopieren und Drucken&lt;/h3&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Strg+F&lt;/td&gt;&lt;td&gt;einen Text auf allen Seiten suchen, schon während der Eingabe&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Eingabe / Umschalt+Eingabe, F3 / Umschalt+F3&lt;/td&gt;&lt;td&gt;nächster / vorheriger Treffer&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Esc&lt;/td&gt;&lt;td&gt;die Suchleiste schließen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Strg+C&lt;/td&gt;&lt;td&gt;den Text der angeklickten Form kopieren&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Strg+P&lt;/td&gt;&lt;td&gt;drucken oder in eine PDF-Datei drucken&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::ViewerPropertiesDialog</name>
    <message>
        <source>Show toolbar</source>
        <translation>Symbolleiste anzeigen</translation>
    </message>
    <message>
        <source>Show page tabs</source>
        <translation>Seitenregister anzeigen</translation>
    </message>
    <message>
        <source>Show scroll bars</source>
        <translation>Bildlaufleisten anzeigen</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Raster anzeigen</translation>
    </message>
    <message>
        <source>Show page</source>
        <translation>Seite anzeigen</translation>
    </message>
    <message>
        <source>High quality rendering</source>
        <translation>Darstellung in hoher Qualität</translation>
    </message>
    <message>
        <source>Show alerts</source>
        <translation>Meldungen anzeigen</translation>
    </message>
    <message>
        <source>Page colour</source>
        <translation>Seitenfarbe</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Drawing Viewer Properties</source>
        <translation>Eigenschaften des Zeichnungsviewers</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>No drawing is shown.</source>
        <translation>Es wird keine Zeichnung angezeigt.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Visio stencil (%1)</source>
        <translation>Visio-Schablone (%1)</translation>
    </message>
    <message>
        <source>Visio drawing (%1)</source>
        <translation>Visio-Zeichnung (%1)</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page size</source>
        <translation>Seitengröße</translation>
    </message>
    <message>
        <source>%1 × %2 in (%3 × %4 mm)</source>
        <translation>%1 × %2 Zoll (%3 × %4 mm)</translation>
    </message>
    <message>
        <source>Show texts beside toolbar icons</source>
        <translation>Schaltflächentexte in der Symbolleiste anzeigen</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Markup</source>
        <translation>Markierungen</translation>
    </message>
</context>
<context>
    <name>DrawingViewer::ViewerWidget</name>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Text kopieren</translation>
    </message>
    <message>
        <source>The drawing could not be printed. Check the printer, or the file name and folder when printing to a file.</source>
        <translation>Die Zeichnung konnte nicht gedruckt werden. Prüfen Sie den Drucker oder, beim Drucken in eine Datei, den Dateinamen und den Ordner.</translation>
    </message>
    <message>
        <source>Follow Link</source>
        <translation>Verknüpfung folgen</translation>
    </message>
    <message>
        <source>Shape Data</source>
        <translation>Shape-Daten</translation>
    </message>
</context>
<context>
    <name>UrlFetcher</name>
    <message>
        <source>The download was cancelled.</source>
        <translation>Der Download wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server sends the drawing too slowly.</source>
        <translation>Der Server sendet die Zeichnung zu langsam.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>Die Datei ist größer als %1 MB.</translation>
    </message>
    <message>
        <source>The server stopped sending data.</source>
        <translation>Der Server hat aufgehört, Daten zu senden.</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>Der Server antwortete mit %1 %2.</translation>
    </message>
</context>
<context>
    <name>ViewerAlert</name>
    <message>
        <source>Drawing viewer</source>
        <translation>Zeichnungsviewer</translation>
    </message>
</context>
</TS>
