// A drawing's theme as the import resolves it: packages made here whose shapes leave their fill, line
// and text to the theme, read through libvisio as every drawing is, and real themed drawings.

#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/import/DrawingTheme.h"

#include "GsfContainers.h"
#include <QTest>
#include <map>

using namespace DrawingViewer;

namespace {

// Accent 1 (4472C4) and accent 3 (A5A5A5) of themeXml()'s colour scheme, which the themed fills
// and lines resolve from.
const QColor kAccent1(0x44, 0x72, 0xc4);
const QColor kAccent3(0xa5, 0xa5, 0xa5);
// varColor1 of the second variationClrScheme in themeXml(). The "variation colour" row picks it
// with VariationColorIndex 1.
const QColor kVariationColour(0x12, 0x9a, 0x3c); // the first colour of the second variation

// The package's parts by path, written into a zip.
QByteArray zipOf(const std::map<QByteArray, QByteArray>& parts) {
    // std::map gives the parts in byte-wise path order, so "[Content_Types].xml" ('[' sorts before
    // '_' and the lowercase letters) is written first.
    std::vector<GsfContainers::Part> written;
    for (const auto& [path, bytes] : parts) {
        written.push_back({path, bytes});
    }
    return GsfContainers::zipPackage(written);
}

// `rows` may be several Relationship elements joined together, as package() builds for the
// document when a theme is present.
QByteArray relationships(const QByteArray& rows) {
    return "<?xml version='1.0' encoding='utf-8'?><Relationships "
           "xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>" +
           rows + "</Relationships>";
}

// Only for types under the 2010 relationships prefix. The theme relationship in package() is typed
// under the office namespace, so it is written out in full there.
QByteArray relationship(const QByteArray& id, const QByteArray& type, const QByteArray& target) {
    return "<Relationship Id='" + id + "' Type='http://schemas.microsoft.com/visio/2010/relationships/" +
           type + "' Target='" + target + "'/>";
}

// A theme of the usual form: four accents, fills solid, gradient and none, a line two points wide,
// two variations, fonts and text colours.
QByteArray themeXml() {
    // The fill style list holds solid, gradient and no fill, in that order, so a fill matrix index
    // of 1 picks solid and 2 the gradient. Gradient stops at 0, 40000 and 100000 read as 0, 0.4
    // and 1, tinted, plain and shaded. The line's w of 25400 EMU is 25400 / 914400 = 1/36 in, the
    // 2/72 in linesFollowTheLineStyle expects. The second varStyle's fillIdx 2 is the gradient.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
           "         xmlns:vt=\"http://schemas.microsoft.com/office/visio/2012/theme\" name=\"Made\">"
           "<a:themeElements>"
           "<a:clrScheme name=\"Made\">"
           " <a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1>"
           " <a:dk2><a:srgbClr val=\"44546A\"/></a:dk2><a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2>"
           " <a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1><a:accent2><a:srgbClr "
           "val=\"ED7D31\"/></a:accent2>"
           " <a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3><a:accent4><a:srgbClr "
           "val=\"FFC000\"/></a:accent4>"
           " <a:accent5><a:srgbClr val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr "
           "val=\"70AD47\"/></a:accent6>"
           " <a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr "
           "val=\"954F72\"/></a:folHlink>"
           " <a:extLst><a:ext uri=\"{DDD2D869-C2EF-471E-B8FA-914AFA308C9F}\"><vt:variationClrSchemeLst>"
           "  <vt:variationClrScheme><vt:varColor1><a:srgbClr "
           "val=\"4472C4\"/></vt:varColor1></vt:variationClrScheme>"
           "  <vt:variationClrScheme><vt:varColor1><a:srgbClr "
           "val=\"129A3C\"/></vt:varColor1></vt:variationClrScheme>"
           " </vt:variationClrSchemeLst></a:ext></a:extLst>"
           "</a:clrScheme>"
           "<a:fontScheme name=\"Made\">"
           " <a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/><a:cs "
           "typeface=\"\"/></a:majorFont>"
           " <a:minorFont><a:latin typeface=\"Carlito\"/><a:ea typeface=\"\"/><a:cs "
           "typeface=\"\"/></a:minorFont>"
           "</a:fontScheme>"
           "<a:fmtScheme name=\"Made\">"
           " <a:fillStyleLst>"
           "  <a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
           "  <a:gradFill><a:gsLst>"
           "   <a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"50000\"/></a:schemeClr></a:gs>"
           "   <a:gs pos=\"40000\"><a:schemeClr val=\"phClr\"/></a:gs>"
           "   <a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"50000\"/></a:schemeClr></a:gs>"
           "  </a:gsLst><a:lin ang=\"5400000\" scaled=\"0\"/></a:gradFill>"
           "  <a:noFill/>"
           " </a:fillStyleLst>"
           " <a:lnStyleLst>"
           "  <a:ln w=\"25400\"><a:solidFill><a:schemeClr val=\"phClr\"><a:shade "
           "val=\"50000\"/></a:schemeClr></a:solidFill></a:ln>"
           " </a:lnStyleLst>"
           " <a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>"
           " <a:bgFillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:bgFillStyleLst>"
           "</a:fmtScheme>"
           "<a:extLst>"
           " <a:ext uri=\"{EBE24D50-EC5C-4D6F-A1A3-C5F0A18B936A}\"><vt:fontStylesGroup><vt:fontStyles>"
           "  <vt:fontProps style=\"0\"><vt:color><a:schemeClr val=\"phClr\"><a:shade "
           "val=\"50000\"/></a:schemeClr></vt:color></vt:fontProps>"
           " </vt:fontStyles></vt:fontStylesGroup></a:ext>"
           " <a:ext uri=\"{494CE47F-D151-47DC-95E8-85652EA8A67E}\"><vt:variationStyleSchemeLst>"
           "  <vt:variationStyleScheme><vt:varStyle fillIdx=\"1\" lineIdx=\"1\" effectIdx=\"1\" "
           "fontIdx=\"1\"/></vt:variationStyleScheme>"
           "  <vt:variationStyleScheme><vt:varStyle fillIdx=\"2\" lineIdx=\"1\" effectIdx=\"1\" "
           "fontIdx=\"1\"/></vt:variationStyleScheme>"
           " </vt:variationStyleSchemeLst></a:ext>"
           "</a:extLst>"
           "</a:themeElements></a:theme>";
}

// A style sheet that leaves everything to the theme, as the drawing's program writes it.
QByteArray themeStyleSheet() {
    // The quick style indices here are what the rectangle gets when it sets none. The fill tests
    // show colour index 2 giving accent 1 and index 4 giving accent 3. The Character Size of 1/6
    // in is 12 pt.
    return "<StyleSheet ID='1' NameU='Theme' Name='Theme' LineStyle='0' FillStyle='0' TextStyle='0'>"
           "<Cell N='LineWeight' V='Themed' F='THEMEVAL()'/><Cell N='LineColor' V='Themed' F='THEMEVAL()'/>"
           "<Cell N='LinePattern' V='Themed' F='THEMEVAL()'/><Cell N='FillForegnd' V='Themed' "
           "F='THEMEVAL()'/>"
           "<Cell N='FillBkgnd' V='Themed' F='THEMEVAL()'/><Cell N='FillPattern' V='Themed' F='THEMEVAL()'/>"
           "<Cell N='FillGradientEnabled' V='Themed' F='THEMEVAL()'/>"
           "<Cell N='QuickStyleLineColor' V='2'/><Cell N='QuickStyleFillColor' V='2'/>"
           "<Cell N='QuickStyleFontColor' V='2'/><Cell N='QuickStyleLineMatrix' V='1'/>"
           "<Cell N='QuickStyleFillMatrix' V='1'/><Cell N='QuickStyleFontMatrix' V='1'/>"
           "<Section N='Character'><Row IX='0'><Cell N='Font' V='Themed' F='THEMEVAL()'/>"
           "<Cell N='Color' V='Themed' F='THEMEVAL()'/><Cell N='Size' "
           "V='0.1666666666666667'/></Row></Section>"
           "</StyleSheet>";
}

// A rectangle of style 1 with `cells` of its own and the text "Themed".
QByteArray rectangle(const QByteArray& cells) {
    // Pinned at (2, 2) with its local pin at its centre, the 2 x 1 in rectangle spans (1, 1.5) to
    // (3, 2.5) on the 4 x 4 in page. `cells` goes in before the geometry, so any Section it
    // carries, such as Character or FillGradient, sits inside the Shape. The five geometry rows
    // close the outline back at (0, 0).
    return "<Shape ID='5' Type='Shape' LineStyle='1' FillStyle='1' TextStyle='1'>"
           "<Cell N='PinX' V='2'/><Cell N='PinY' V='2'/><Cell N='Width' V='2'/><Cell N='Height' V='1'/>"
           "<Cell N='LocPinX' V='1'/><Cell N='LocPinY' V='0.5'/>" +
           cells +
           "<Section N='Geometry' IX='0'><Cell N='NoFill' V='0'/><Cell N='NoLine' V='0'/>"
           "<Row T='MoveTo' IX='1'><Cell N='X' V='0'/><Cell N='Y' V='0'/></Row>"
           "<Row T='LineTo' IX='2'><Cell N='X' V='2'/><Cell N='Y' V='0'/></Row>"
           "<Row T='LineTo' IX='3'><Cell N='X' V='2'/><Cell N='Y' V='1'/></Row>"
           "<Row T='LineTo' IX='4'><Cell N='X' V='0'/><Cell N='Y' V='1'/></Row>"
           "<Row T='LineTo' IX='5'><Cell N='X' V='0'/><Cell N='Y' V='0'/></Row></Section>"
           "<Text>Themed</Text></Shape>";
}

// A one-page drawing package holding `shape`, its page sheet's `pageCells` and, when given, `theme`.
QByteArray package(const QByteArray& shape, const QByteArray& pageCells = {},
                   const QByteArray& theme = themeXml()) {
    // Namespace declarations shared by the document, pages and page parts.
    const QByteArray ns = "xmlns='http://schemas.microsoft.com/office/visio/2012/main' "
                          "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'";
    std::map<QByteArray, QByteArray> parts;
    parts["[Content_Types].xml"] =
        "<?xml version='1.0' encoding='utf-8'?><Types "
        "xmlns='http://schemas.openxmlformats.org/package/2006/content-types'>"
        "<Default Extension='rels' ContentType='application/vnd.openxmlformats-package.relationships+xml'/>"
        "<Default Extension='xml' ContentType='application/xml'/>"
        "<Override PartName='/visio/document.xml' ContentType='application/vnd.ms-visio.drawing.main+xml'/>"
        "<Override PartName='/visio/pages/pages.xml' ContentType='application/vnd.ms-visio.pages+xml'/>"
        "<Override PartName='/visio/pages/page1.xml' ContentType='application/vnd.ms-visio.page+xml'/>"
        "<Override PartName='/visio/theme/theme1.xml' "
        "ContentType='application/vnd.openxmlformats-officedocument.theme+xml'/>"
        "</Types>";
    parts["_rels/.rels"] = relationships(
        "<Relationship Id='rId1' Type='http://schemas.microsoft.com/visio/2010/relationships/document' "
        "Target='visio/document.xml'/>");
    QByteArray documentRelationships = relationship("rId1", "pages", "pages/pages.xml");
    // An empty `theme` leaves out both the theme part and its rId2 relationship. This is how
    // aPackageWithoutThemeIsLeftToLibvisio makes its plain package.
    if (!theme.isEmpty()) {
        documentRelationships += "<Relationship Id='rId2' Type='http://schemas.openxmlformats.org/"
                                 "officeDocument/2006/relationships/theme' Target='theme/theme1.xml'/>";
        parts["visio/theme/theme1.xml"] = theme;
    }
    parts["visio/_rels/document.xml.rels"] = relationships(documentRelationships);
    // Style 0 holds plain values. Style 1, the themed sheet, is the one the rectangle names
    // through its LineStyle, FillStyle and TextStyle attributes.
    parts["visio/document.xml"] = "<?xml version='1.0' encoding='utf-8'?><VisioDocument " + ns +
                                  "><StyleSheets><StyleSheet ID='0' NameU='No Style' Name='No Style'>"
                                  "<Cell N='LineWeight' V='0.01'/><Cell N='LineColor' V='0'/>"
                                  "<Cell N='LinePattern' V='1'/><Cell N='FillForegnd' V='1'/>"
                                  "<Cell N='FillPattern' V='1'/></StyleSheet>" +
                                  themeStyleSheet() + "</StyleSheets></VisioDocument>";
    // `pageCells` goes into the page sheet after the page size, where the VariationColorIndex and
    // VariationStyleIndex rows choose the page's variation.
    parts["visio/pages/pages.xml"] = "<?xml version='1.0' encoding='utf-8'?><Pages " + ns +
                                     "><Page ID='0' NameU='Page-1' Name='Page-1'><PageSheet>"
                                     "<Cell N='PageWidth' V='4'/><Cell N='PageHeight' V='4'/>" +
                                     pageCells + "</PageSheet><Rel r:id='rId1'/></Page></Pages>";
    parts["visio/pages/_rels/pages.xml.rels"] = relationships(relationship("rId1", "page", "page1.xml"));
    parts["visio/pages/page1.xml"] = "<?xml version='1.0' encoding='utf-8'?><PageContents " + ns +
                                     "><Shapes>" + shape + "</Shapes></PageContents>";
    return zipOf(parts);
}

// qFatal ends the whole run, since a made package that does not import leaves no page to check.
// The first page is returned as a copy, so the ImportResult can go.
DrawingPage pageOf(const QByteArray& bytes) {
    ImportResult result = DocumentImporter::importBytes(bytes, QStringLiteral("made.vsdx"));
    if (!result.succeeded() || result.document->pages.empty()) {
        qFatal("the made package does not import");
    }
    return result.document->pages.front();
}

// The look of the page's first shape libvisio draws with a fill, or with a line.
const ShapeLook* lookOf(const DrawingPage& page, bool filled) {
    // The first shape in item order with any fill (filled) or a visible stroke (not filled), or
    // null when there is none. Callers QVERIFY the result before using it.
    for (const DrawingItem& item : page.items) {
        if (const auto* shape = std::get_if<DrawingShape>(&item)) {
            if (filled ? shape->look->fill.kind != ShapeFill::Kind::None : shape->look->stroke.visible) {
                return shape->look.constData();
            }
        }
    }
    return nullptr;
}

// The first span of the first paragraph that has spans. Frames and paragraphs without spans are
// passed over until one is found, and null is returned when none has any.
const TextSpan* firstSpanOf(const DrawingPage& page) {
    for (const DrawingItem& item : page.items) {
        if (const auto* frame = std::get_if<TextFrame>(&item)) {
            for (const TextParagraph& paragraph : frame->paragraphs) {
                if (!paragraph.spans.isEmpty()) {
                    return &paragraph.spans.front();
                }
            }
        }
    }
    return nullptr;
}

} // namespace

// Each test imports a package built by package() through DocumentImporter, as any drawing is, then
// reads the resolved look off the first page.
class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Quick style colour and matrix indices pick the colour and the form of the fill; a cell of the
    // shape's own wins over the theme.
    void fillsFollowTheQuickStyle_data() {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QByteArray>("pageCells");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        const int solid = int(ShapeFill::Kind::Solid), gradient = int(ShapeFill::Kind::Gradient);
        QTest::newRow("style sheet's accent") << QByteArray() << QByteArray() << solid << kAccent1;
        // QuickStyleFillColor 4 in the shape's own cells overrides the style sheet's 2, giving
        // accent 3.
        QTest::newRow("colour index into the accents")
            << QByteArray("<Cell N='QuickStyleFillColor' V='4'/>") << QByteArray() << solid << kAccent3;
        // Fill matrix 2 picks the second fill style, the gradient, still coloured with accent 1
        // from the style sheet's colour index.
        QTest::newRow("matrix index into a gradient")
            << QByteArray("<Cell N='QuickStyleFillMatrix' V='2'/>") << QByteArray() << gradient << kAccent1;
        // Colour index 100 hands the choice to the page's variation. VariationColorIndex 1 picks
        // the second variation colour scheme, 129A3C.
        QTest::newRow("variation colour")
            << QByteArray("<Cell N='QuickStyleFillColor' V='100'/>")
            << QByteArray("<Cell N='VariationColorIndex' V='1'/>") << solid << kVariationColour;
        // Matrix index 100 with VariationStyleIndex 1 takes the second varStyle, whose fillIdx 2
        // is the gradient.
        QTest::newRow("variation style picks the gradient")
            << QByteArray("<Cell N='QuickStyleFillMatrix' V='100'/>")
            << QByteArray("<Cell N='VariationStyleIndex' V='1'/>") << gradient << kAccent1;
        // The shape's stops (white, red at 0.4, black) are checked in the same way as the theme's:
        // red at stop 1, lighter before it, darker after it.
        QTest::newRow("the shape's own gradient stops over the theme's")
            << QByteArray("<Cell N='FillGradientEnabled' V='1'/><Cell N='FillGradientDir' V='0'/>"
                          "<Cell N='FillGradientAngle' V='1.5707963267949'/><Section N='FillGradient'>"
                          "<Row IX='0'><Cell N='GradientStopColor' V='#ffffff'/><Cell "
                          "N='GradientStopPosition' V='0'/></Row>"
                          "<Row IX='1'><Cell N='GradientStopColor' V='#ff0000'/><Cell "
                          "N='GradientStopPosition' V='0.4'/></Row>"
                          "<Row IX='2'><Cell N='GradientStopColor' V='#000000'/><Cell "
                          "N='GradientStopPosition' V='1'/></Row>"
                          "</Section>")
            << QByteArray() << gradient << QColor(Qt::red);
        // The explicit red FillForegnd wins, even though colour index 4 asks for accent 3.
        QTest::newRow("explicit colour over the theme")
            << QByteArray("<Cell N='FillForegnd' V='#ff0000'/><Cell N='QuickStyleFillColor' V='4'/>")
            << QByteArray() << solid << QColor(Qt::red);
        // FillGradientEnabled 0 keeps the fill solid, although matrix 2 asks for the gradient. The
        // colour stays accent 1.
        QTest::newRow("explicit flat fill over the theme's gradient")
            << QByteArray("<Cell N='FillGradientEnabled' V='0'/><Cell N='QuickStyleFillMatrix' V='2'/>")
            << QByteArray() << solid << kAccent1;
    }
    void fillsFollowTheQuickStyle() {
        QFETCH(QByteArray, cells);
        QFETCH(QByteArray, pageCells);
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        const DrawingPage page = pageOf(package(rectangle(cells), pageCells));
        const ShapeLook* look = lookOf(page, true);
        QVERIFY(look);
        QCOMPARE(int(look->fill.kind), kind);
        // Solid fills are judged by colour alone, gradients by their stops below.
        if (kind == int(ShapeFill::Kind::Solid)) {
            QCOMPARE(look->fill.color.rgb(), colour.rgb());
            return;
        }
        // Three stops: lighter, the colour itself at 40 %, darker; from the top down.
        const ShapeGradient& gradient = look->fill.gradient;
        QCOMPARE(gradient.stops.size(), 3);
        // The theme's pos 40000 and the shape's own GradientStopPosition 0.4 both come out as 0.4.
        QCOMPARE(gradient.stops[1].first, 0.4);
        QCOMPARE(gradient.stops[1].second.rgb(), colour.rgb());
        QVERIFY(gradient.stops[0].second.lightnessF() > colour.lightnessF());
        QVERIFY(gradient.stops[2].second.lightnessF() < colour.lightnessF());
        QCOMPARE(gradient.style, ShapeGradient::Style::Linear);
        QCOMPARE(gradient.angleDegrees, 0.0);
    }

    // The line takes the theme's width and its shaded colour; an explicit weight stays the shape's.
    void linesFollowTheLineStyle() {
        // With no cells of its own, the rectangle's line comes wholly from the theme's one line
        // style: 2 pt wide, accent 1 shaded by 50000, so darker with the same hue.
        const DrawingPage themedPage = pageOf(package(rectangle({})));
        const ShapeLook* themed = lookOf(themedPage, false);
        QVERIFY(themed);
        QCOMPARE(themed->stroke.widthInches, 2.0 / 72.0);
        QVERIFY(themed->stroke.color.lightnessF() < kAccent1.lightnessF());
        QCOMPARE(themed->stroke.color.hue(), kAccent1.hue());

        // The shape's own LineWeight of 0.05 in is kept over the theme's 2/72 in.
        const DrawingPage ownPage = pageOf(package(rectangle("<Cell N='LineWeight' V='0.05'/>")));
        const ShapeLook* own = lookOf(ownPage, false);
        QVERIFY(own);
        QCOMPARE(own->stroke.widthInches, 0.05);
    }

    // Text takes the colour of the font style its matrix index picks.
    void textFollowsTheFontStyle() {
        // Font style 0 colours text with accent 1 shaded, so the span is darker than accent 1 with
        // its hue.
        const DrawingPage page = pageOf(package(rectangle({})));
        const TextSpan* span = firstSpanOf(page);
        QVERIFY(span);
        QCOMPARE(span->color.hue(), kAccent1.hue());
        QVERIFY(span->color.lightnessF() < kAccent1.lightnessF());
    }

    // A font cell that leaves its face to the theme takes the minor typeface, or the major one where
    // its formula asks for it, with the theme's East Asian and complex script faces after it; a face
    // the shape names, or that the drawing's program resolved and stored, stays the shape's.
    void fontsFollowTheTheme_data() {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("fallbacks");
        // Wraps one cell in Character row 0 of the shape itself, which is read in place of the
        // style sheet's row.
        const auto font = [](const QByteArray& cell) {
            return "<Section N='Character'><Row IX='0'>" + cell + "</Row></Section>";
        };
        // A copy of the theme whose minor font names East Asian and complex script faces. The
        // QVERIFY checks that the replace found its text; otherwise that row would test the plain
        // theme.
        QByteArray scripts = themeXml();
        scripts.replace(
            "<a:minorFont><a:latin typeface=\"Carlito\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>",
            "<a:minorFont><a:latin typeface=\"Carlito\"/><a:ea typeface=\"Noto Sans CJK JP\"/>"
            "<a:cs typeface=\"DejaVu Sans\"/>");
        QVERIFY(scripts != themeXml());
        // The plain theme's ea and cs typefaces are empty, so no fallbacks come from them.
        QTest::newRow("style sheet's themed font")
            << QByteArray() << themeXml() << u"Carlito"_qs << QStringList();
        QTest::newRow("the shape's own themed font") << font("<Cell N='Font' V='Themed' F='THEMEVAL()'/>")
                                                     << themeXml() << u"Carlito"_qs << QStringList();
        // THEMEVAL("MajorFont") picks the major font's Latin face, Cambria, over the minor
        // Carlito.
        QTest::newRow("major font") << font("<Cell N='Font' V='Themed' F='THEMEVAL(\"MajorFont\")'/>")
                                    << themeXml() << u"Cambria"_qs << QStringList();
        // The fallbacks come in theme order: East Asian first, then complex script.
        QTest::newRow("East Asian and complex script faces")
            << QByteArray() << scripts << u"Carlito"_qs
            << QStringList{u"Noto Sans CJK JP"_qs, u"DejaVu Sans"_qs};
        QTest::newRow("a face of the shape's own")
            << font("<Cell N='Font' V='Courier New'/>") << themeXml() << u"Courier New"_qs << QStringList();
        // V holds a face resolved and stored from a THEMEVAL formula, and that stored face is kept
        // over the theme's minor face.
        QTest::newRow("a face the program resolved from the theme")
            << font("<Cell N='Font' V='Courier New' F='THEMEVAL(\"LatinFont\",4)'/>") << themeXml()
            << u"Courier New"_qs << QStringList();
    }
    void fontsFollowTheTheme() {
        QFETCH(QByteArray, cells);
        QFETCH(QByteArray, theme);
        QFETCH(QString, family);
        QFETCH(QStringList, fallbacks);
        const DrawingPage page = pageOf(package(rectangle(cells), {}, theme));
        const TextSpan* span = firstSpanOf(page);
        QVERIFY(span);
        QCOMPARE(span->fontFamily, family);
        QCOMPARE(span->fallbackFontFamilies, fallbacks);
    }

    // Without a theme libvisio's reading stands: the drawing is drawn as it always was.
    void aPackageWithoutThemeIsLeftToLibvisio() {
        const DrawingPage themed = pageOf(package(rectangle({})));
        // Same rectangle, but the {} theme drops the theme part and its relationship.
        const DrawingPage plain = pageOf(package(rectangle({}), {}, {}));
        const ShapeLook* look = lookOf(plain, true);
        // Either no filled shape at all or a fill other than accent 1 passes for the plain page.
        QVERIFY(!look || look->fill.color.rgb() != kAccent1.rgb());
        // The themed page must have a fill, so the difference between the two pages comes from the
        // theme alone.
        QVERIFY(lookOf(themed, true));
        const TextSpan* span = firstSpanOf(plain);
        QVERIFY(span);
        QVERIFY(span->fontFamily != u"Carlito");
        QVERIFY(span->fallbackFontFamilies.isEmpty());
    }

    // A theme that is no theme, or declares a document type, is not read; the lists keep their caps.
    void badThemesAreRefused_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a theme") << QByteArray("<a:other xmlns:a='x'/>");
        // 900 bytes stops partway through the theme's XML, so the document is never closed.
        QTest::newRow("cut short") << themeXml().left(900);
        // An internal entity declaration in a DOCTYPE is enough for read() to refuse the XML.
        QTest::newRow("document type") << QByteArray(
            "<?xml version='1.0'?><!DOCTYPE a:theme [<!ENTITY e 'x'>]><a:theme xmlns:a='x'>&e;</a:theme>");
    }
    void badThemesAreRefused() {
        QFETCH(QByteArray, xml);
        QVERIFY(!DrawingTheme::read(xml));
    }
    void aThemeKeepsItsCaps() {
        // Ten more fill styles than kMostEntries. read() still gives a theme, with its fill list
        // stopped at kMostEntries. Its namespace URI here is only 'x', yet the fills are read.
        QByteArray fills;
        for (int i = 0; i < DrawingTheme::kMostEntries + 10; ++i) {
            fills += "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>";
        }
        const std::optional<DrawingTheme> theme =
            DrawingTheme::read("<a:theme xmlns:a='x'><a:themeElements><a:fmtScheme><a:fillStyleLst>" + fills +
                               "</a:fillStyleLst></a:fmtScheme></a:themeElements></a:theme>");
        QVERIFY(theme);
        QCOMPARE(theme->fills.size(), DrawingTheme::kMostEntries);
    }

    // Real themed drawings: a blue gradient rectangle, a green circle in a heavy black ring, a flow
    // chart whose text takes the theme's Calibri.
    void realThemedDrawings() {
        REQUIRE_CORPUS_FILE(variant, QStringLiteral("libvisio-office_varient4.vsdx"));
        const ImportResult gradient = DocumentImporter::importFile(variant);
        QVERIFY(gradient.succeeded());
        // Thresholds, not exact colours: the first gradient stop's blue above 150 counts as the
        // blue rectangle.
        const ShapeLook* rectangleLook = lookOf(gradient.document->pages.front(), true);
        QVERIFY(rectangleLook);
        QCOMPARE(rectangleLook->fill.kind, ShapeFill::Kind::Gradient);
        QVERIFY(rectangleLook->fill.gradient.stops.size() >= 2);
        QVERIFY(rectangleLook->fill.gradient.stops.front().second.blue() > 150);

        REQUIRE_CORPUS_FILE(event, QStringLiteral("libvisio-testfile1.vsdx"));
        const ImportResult circle = DocumentImporter::importFile(event);
        QVERIFY(circle.succeeded());
        // Each filled shape adds its solid colour, or its first gradient stop for a gradient. The
        // set must hold the ring's pure black and some colour whose green exceeds its red by more
        // than 40 of 255.
        QSet<QRgb> fills;
        for (const DrawingItem& item : circle.document->pages.front().items) {
            if (const auto* shape = std::get_if<DrawingShape>(&item);
                shape && shape->look->fill.kind != ShapeFill::Kind::None) {
                fills.insert(shape->look->fill.kind == ShapeFill::Kind::Gradient
                                 ? shape->look->fill.gradient.stops.front().second.rgb()
                                 : shape->look->fill.color.rgb());
            }
        }
        QVERIFY(fills.contains(QColor(Qt::black).rgb()));
        QVERIFY(std::ranges::any_of(fills, [](QRgb rgb) { return qGreen(rgb) > qRed(rgb) + 40; }));

        REQUIRE_CORPUS_FILE(flowChart, QStringLiteral("poi-60489.vsdx"));
        const ImportResult chart = DocumentImporter::importFile(flowChart);
        QVERIFY(chart.succeeded());
        // Every span's family from all text frames on the first page. The set must be exactly the
        // one theme face.
        QSet<QString> families;
        for (const DrawingItem& item : chart.document->pages.front().items) {
            if (const auto* frame = std::get_if<TextFrame>(&item)) {
                for (const TextParagraph& paragraph : frame->paragraphs) {
                    for (const TextSpan& span : paragraph.spans) {
                        families.insert(span.fontFamily);
                    }
                }
            }
        }
        QCOMPARE(families, QSet<QString>{u"Calibri"_qs});
    }

    // A shape of text alone that libvisio draws after a path it names, with no layer around either,
    // keeps its master's own colour: the text is not taken for the themed group before them.
    void textAfterANamedPathKeepsItsOwnColour() {
        REQUIRE_CORPUS_FILE(drawing, QStringLiteral("pyvsdx-test_master_multiple_child_shapes.vsdx"));
        const ImportResult result = DocumentImporter::importFile(drawing);
        QVERIFY(result.succeeded());
        const TextSpan* span = firstSpanOf(result.document->pages.front());
        QVERIFY(span);
        // The exact master colour, #bc3764, is checked, so any themed colour given to the text
        // would fail.
        QCOMPARE(span->color.name(), QStringLiteral("#bc3764"));
    }
};

// Runs under a QCoreApplication without a GUI. These tests only import and compare the model, and
// draw nothing.
QTEST_GUILESS_MAIN(ThemeTest)
#include "ThemeTest.moc"
