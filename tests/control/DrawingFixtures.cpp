/*
 * Builds small Visio 2003 XML drawings in memory for the control tests and finds the files of an
 * optional corpus on disk. A test passes the bytes of one builder to Write, which stores them in a
 * temporary directory and hands back the path to open. The corpus lookups return an empty string
 * when the directory or file is absent, so a caller can tell a missing corpus from a present one.
 * The builders share no state and may be called in any order.
 */
#include "DrawingFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace DrawingFixtures {

QByteArray BoxAndArrowDrawing() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Colors><ColorEntry IX="0" RGB="#000000"/><ColorEntry IX="1" RGB="#FFFFFF"/></Colors>
<FaceNames><FaceName ID="0" Name="Arial"/></FaceNames>
<Pages>
<Page ID="0" Name="First" NameU="First"><PageSheet><PageProps><PageWidth>4</PageWidth><PageHeight>3</PageHeight></PageProps></PageSheet>
<Shapes>
<Shape ID="1" Type="Shape"><XForm><PinX>1</PinX><PinY>2</PinY><Width>1.5</Width><Height>1</Height><LocPinX>0.75</LocPinX><LocPinY>0.5</LocPinY></XForm>
<Line><LineWeight>0.02</LineWeight><LineColor>#000000</LineColor><LinePattern>1</LinePattern></Line>
<Fill><FillForegnd>#FF0000</FillForegnd><FillPattern>1</FillPattern></Fill>
<Char IX="0"><Font>0</Font><Color>#0000FF</Color><Size>0.1667</Size></Char>
<Para IX="0"><HorzAlign>1</HorzAlign></Para>
<TextBlock><VerticalAlign>1</VerticalAlign></TextBlock>
<Geom IX="0"><NoFill>0</NoFill><NoLine>0</NoLine><MoveTo IX="1"><X>0</X><Y>0</Y></MoveTo><LineTo IX="2"><X>1.5</X><Y>0</Y></LineTo><LineTo IX="3"><X>1.5</X><Y>1</Y></LineTo><LineTo IX="4"><X>0</X><Y>1</Y></LineTo><LineTo IX="5"><X>0</X><Y>0</Y></LineTo></Geom>
<Text>Hi</Text></Shape>
<Shape ID="2" Type="Shape"><XForm><PinX>2.75</PinX><PinY>1</PinY><Width>1.5</Width><Height>0</Height><LocPinX>0.75</LocPinX><LocPinY>0</LocPinY></XForm>
<Line><LineWeight>0.02</LineWeight><LineColor>#000000</LineColor><LinePattern>1</LinePattern><EndArrow>4</EndArrow><EndArrowSize>2</EndArrowSize></Line>
<Geom IX="0"><NoFill>1</NoFill><MoveTo IX="1"><X>0</X><Y>0</Y></MoveTo><LineTo IX="2"><X>1.5</X><Y>0</Y></LineTo></Geom></Shape>
</Shapes></Page>
<Page ID="1" Name="Second" NameU="Second"><PageSheet><PageProps><PageWidth>4</PageWidth><PageHeight>3</PageHeight></PageProps></PageSheet><Shapes/></Page>
</Pages></VisioDocument>
)";
}

// One 4 x 3 page with an empty Shapes element.
QByteArray BlankPageDrawing() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Pages>
<Page ID="0" Name="Blank" NameU="Blank"><PageSheet><PageProps><PageWidth>4</PageWidth><PageHeight>3</PageHeight></PageProps></PageSheet><Shapes/></Page>
</Pages></VisioDocument>
)";
}

// Two empty 1 x 1 masters and no Pages element at all.
QByteArray BlankMastersWithoutPages() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Masters>
<Master ID="1" Name="Blank A" NameU="Blank A"><PageSheet><PageProps><PageWidth>1</PageWidth><PageHeight>1</PageHeight></PageProps></PageSheet><Shapes/></Master>
<Master ID="2" Name="Blank B" NameU="Blank B"><PageSheet><PageProps><PageWidth>1</PageWidth><PageHeight>1</PageHeight></PageProps></PageSheet><Shapes/></Master>
</Masters></VisioDocument>
)";
}

// One 3 x 2 inch text shape with four paragraph formats. The first two lines of text share format
// 0, and the second is long enough to wrap, so two lines carry one format.
QByteArray ListsAndSpacingDrawing() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Colors><ColorEntry IX="0" RGB="#000000"/><ColorEntry IX="1" RGB="#FFFFFF"/></Colors>
<FaceNames><FaceName ID="0" Name="Arial"/><FaceName ID="1" Name="Symbol"/></FaceNames>
<Pages>
<Page ID="0" Name="Lists" NameU="Lists"><PageSheet><PageProps><PageWidth>4</PageWidth><PageHeight>3</PageHeight></PageProps></PageSheet>
<Shapes>
<Shape ID="1" Type="Shape"><XForm><PinX>2</PinX><PinY>1.5</PinY><Width>3</Width><Height>2</Height><LocPinX>1.5</LocPinX><LocPinY>1</LocPinY></XForm>
<Char IX="0"><Font>0</Font><Color>#000000</Color><Size>0.1667</Size></Char>
<Para IX="0"><IndFirst>-0.25</IndFirst><IndLeft>0.25</IndLeft><HorzAlign>0</HorzAlign><SpLine>-1.2</SpLine><Bullet>1</Bullet></Para>
<Para IX="1"><IndFirst>-0.25</IndFirst><IndLeft>0.75</IndLeft><HorzAlign>0</HorzAlign><SpLine>-1.2</SpLine><SpBefore>0.1</SpBefore><Bullet>2</Bullet><BulletStr>&#xB7;</BulletStr><BulletFont>1</BulletFont><BulletFontSize>-0.5</BulletFontSize><TextPosAfterBullet>0.3</TextPosAfterBullet></Para>
<Para IX="2"><IndFirst>0</IndFirst><IndLeft>0</IndLeft><HorzAlign>0</HorzAlign><SpLine>0</SpLine><SpBefore>0</SpBefore><Bullet>0</Bullet></Para>
<Para IX="3"><IndFirst>0</IndFirst><IndLeft>0</IndLeft><HorzAlign>0</HorzAlign><SpLine>0.4</SpLine><SpBefore>0</SpBefore><SpAfter>0.05</SpAfter><Bullet>0</Bullet></Para>
<TextBlock><VerticalAlign>0</VerticalAlign><TopMargin>0.1</TopMargin><LeftMargin>0.1</LeftMargin><RightMargin>0</RightMargin><BottomMargin>0</BottomMargin></TextBlock>
<Text><cp IX="0"/><pp IX="0"/>First item
Second item that is long enough to wrap onto another line
<pp IX="1"/>Nested item
<pp IX="2"/>Solid
<pp IX="3"/>Fixed</Text></Shape>
</Shapes></Page>
</Pages></VisioDocument>
)";
}

// The style sheet carries an empty Fill section. The shape takes its line, fill and text styles
// from that sheet and sets its own green fill over it; its text holds an escaped ampersand.
QByteArray EmptySectionInStyleDrawing() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<StyleSheets>
<StyleSheet ID="0" Name="No Style" NameU="No Style"><Line><LineWeight>0.01</LineWeight></Line><Fill /><StyleProp><EnableFillProps>1</EnableFillProps></StyleProp></StyleSheet>
</StyleSheets>
<Pages>
<Page ID="0" Name="Styled" NameU="Styled"><PageSheet><PageProps><PageWidth>4</PageWidth><PageHeight>3</PageHeight></PageProps></PageSheet>
<Shapes>
<Shape ID="1" Type="Shape" LineStyle="0" FillStyle="0" TextStyle="0"><XForm><PinX>2</PinX><PinY>1.5</PinY><Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>
<Fill><FillForegnd>#00FF00</FillForegnd><FillPattern>1</FillPattern></Fill>
<Geom IX="0"><NoFill>0</NoFill><NoLine>0</NoLine><MoveTo IX="1"><X>0</X><Y>0</Y></MoveTo><LineTo IX="2"><X>1</X><Y>0</Y></LineTo><LineTo IX="3"><X>1</X><Y>1</Y></LineTo><LineTo IX="4"><X>0</X><Y>1</Y></LineTo><LineTo IX="5"><X>0</X><Y>0</Y></LineTo></Geom>
<Text>A &amp; B</Text></Shape>
</Shapes></Page>
</Pages></VisioDocument>
)";
}

// Lays out `boxes` outlined 0.5 x 0.3 boxes with the texts "Box 1" to "Box n", in rows of 100 on a
// page 60 inches wide.
QByteArray ManyBoxesDrawing(int boxes) {
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201"><Pages>
<Page ID="0" Name="Many" NameU="Many"><PageSheet><PageProps><PageWidth>60</PageWidth><PageHeight>)";
    // One 0.4 inch strip per started row of 100: 250 boxes give (2 + 1) * 0.4 = 1.2 inches. An
    // exact multiple of 100 gets one more, empty strip, so 100 boxes give 0.8.
    xml += QByteArray::number((boxes / 100 + 1) * 0.4) + "</PageHeight></PageProps></PageSheet><Shapes>";
    // Box i goes to column i % 100 and row i / 100. Box i = 149 has its pin at x 49 * 0.6 + 0.3 =
    // 29.7 and y 1 * 0.4 + 0.2 = 0.6. The last column's pin at 59.7 leaves its right edge at
    // 59.95, inside the page.
    for (int i = 0; i < boxes; ++i) {
        xml += QStringLiteral(
                   "<Shape ID=\"%1\" Type=\"Shape\"><XForm><PinX>%2</PinX><PinY>%3</PinY><Width>0.5</Width>"
                   "<Height>0.3</Height><LocPinX>0.25</LocPinX><LocPinY>0.15</LocPinY></XForm>"
                   "<Geom IX=\"0\"><MoveTo IX=\"1\"><X>0</X><Y>0</Y></MoveTo><LineTo IX=\"2\"><X>0.5</X>"
                   "<Y>0</Y></LineTo><LineTo IX=\"3\"><X>0.5</X><Y>0.3</Y></LineTo><LineTo IX=\"4\">"
                   "<X>0</X><Y>0.3</Y></LineTo><LineTo IX=\"5\"><X>0</X><Y>0</Y></LineTo></Geom>"
                   "<Text>Box %1</Text></Shape>")
                   .arg(i + 1)
                   .arg((i % 100) * 0.6 + 0.3)
                   .arg((i / 100) * 0.4 + 0.2)
                   .toUtf8();
    }
    return xml + "</Shapes></Page></Pages></VisioDocument>\n";
}

// Three 1 x 1 squares with red foreground, blue background and no outline. They differ only in
// FillPattern.
QByteArray PatternFillDrawing() {
    QByteArray shapes;
    int id = 1;
    // id counts shapes from 1, so the pins are 0.75, 2.0 and 3.25 and the squares span 0.25 to
    // 1.25, 1.5 to 2.5 and 2.75 to 3.75 on the 4 inch page. id is read for pin before arg(id++)
    // moves it on.
    for (const int pattern : {2, 3, 10}) {
        const double pin = 0.75 + (id - 1) * 1.25;
        shapes +=
            QStringLiteral(
                R"(<Shape ID="%1" Type="Shape"><XForm><PinX>%2</PinX><PinY>1</PinY><Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>
<Line><LinePattern>0</LinePattern></Line>
<Fill><FillForegnd>#FF0000</FillForegnd><FillBkgnd>#0000FF</FillBkgnd><FillPattern>%3</FillPattern></Fill>
<Geom IX="0"><NoFill>0</NoFill><NoLine>1</NoLine><MoveTo IX="1"><X>0</X><Y>0</Y></MoveTo><LineTo IX="2"><X>1</X><Y>0</Y></LineTo><LineTo IX="3"><X>1</X><Y>1</Y></LineTo><LineTo IX="4"><X>0</X><Y>1</Y></LineTo><LineTo IX="5"><X>0</X><Y>0</Y></LineTo></Geom></Shape>
)")
                .arg(id++)
                .arg(pin)
                .arg(pattern)
                .toUtf8();
    }
    // The header and page go before the generated shapes; the raw literal converts to QByteArray
    // so that operator+ joins them.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Pages><Page ID="0" Name="Patterns" NameU="Patterns"><PageSheet><PageProps><PageWidth>4</PageWidth><PageHeight>2</PageHeight></PageProps></PageSheet>
<Shapes>)" +
           shapes + "</Shapes></Page></Pages></VisioDocument>\n";
}

// One 2 x 2 master holding an unfilled 1 x 1 outlined square, and no Pages element.
QByteArray DrawnMasterWithoutPages() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="http://schemas.microsoft.com/visio/2003/core" version="201">
<Masters>
<Master ID="1" Name="Box" NameU="Box"><PageSheet><PageProps><PageWidth>2</PageWidth><PageHeight>2</PageHeight></PageProps></PageSheet>
<Shapes><Shape ID="1" Type="Shape"><XForm><PinX>1</PinX><PinY>1</PinY><Width>1</Width><Height>1</Height><LocPinX>0.5</LocPinX><LocPinY>0.5</LocPinY></XForm>
<Line><LineWeight>0.01</LineWeight><LineColor>#000000</LineColor><LinePattern>1</LinePattern></Line>
<Geom IX="0"><NoFill>1</NoFill><NoLine>0</NoLine><MoveTo IX="1"><X>0</X><Y>0</Y></MoveTo><LineTo IX="2"><X>1</X><Y>0</Y></LineTo><LineTo IX="3"><X>1</X><Y>1</Y></LineTo><LineTo IX="4"><X>0</X><Y>1</Y></LineTo><LineTo IX="5"><X>0</X><Y>0</Y></LineTo></Geom></Shape></Shapes></Master>
</Masters></VisioDocument>
)";
}

// Returns the fixture's path inside `dir`, whether or not the write succeeded.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // The conditions short-circuit in this order. An invalid directory is never opened, and a
    // short write count or a failed flush counts as failure just as a failed open does.
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        const QString reason =
            QStringLiteral("cannot write the fixture %1: %2").arg(path, file.errorString());
        // qFail only records the failure, unlike QFAIL, which also returns. The calling test keeps
        // running, and the returned path may name a missing or partial file.
        QTest::qFail(qPrintable(reason), __FILE__, __LINE__);
    }
    return path;
}

// The directory named by DRAWLET_CORPUS_DIR, or an empty string when that path is not an existing
// directory.
QString CorpusDir() {
    const QString dir = QStringLiteral(DRAWLET_CORPUS_DIR);
    return QFileInfo(dir).isDir() ? dir : QString();
}

// The path of `name` in the corpus. It is empty when there is no corpus directory or no such file
// in it, so callers need only test isEmpty.
QString CorpusFile(const QString& name) {
    const QString dir = CorpusDir();
    if (dir.isEmpty()) {
        return {};
    }
    const QString path = QDir(dir).filePath(name);
    // exists is true for a directory too, so a name that matches a subdirectory also returns a
    // path.
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace DrawingFixtures
