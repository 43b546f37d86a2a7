// libFuzzer target over a package's theme and the shape sheets resolved against it: the bytes are
// read as the theme of a small drawing, and as the page, style sheets and page list of a drawing
// with a theme of the usual form.

#include "control/import/DrawingTheme.h"
#include "control/import/QuickStyleResolver.h"

#include <QByteArray>
#include <QHash>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

namespace {

// A theme with one accent colour, a solid and a gradient fill style and a line style, each colour
// set on the phClr placeholder: the theme that the mutated drawing parts below are resolved
// against.
const QByteArray kTheme =
    "<a:theme xmlns:a='a'><a:themeElements><a:clrScheme><a:accent1><a:srgbClr val='4472C4'/></a:accent1>"
    "</a:clrScheme><a:fmtScheme><a:fillStyleLst><a:solidFill><a:schemeClr val='phClr'/></a:solidFill>"
    "<a:gradFill><a:gsLst><a:gs pos='0'><a:schemeClr val='phClr'><a:tint val='50000'/></a:schemeClr></a:gs>"
    "</a:gsLst><a:path path='circle'/></a:gradFill></a:fillStyleLst><a:lnStyleLst><a:ln w='12700'>"
    "<a:solidFill><a:schemeClr val='phClr'/></a:solidFill></a:ln></a:lnStyleLst></a:fmtScheme>"
    "</a:themeElements></a:theme>";
// Style sheet 1 takes its fill and line colours from the theme and names an entry of the
// quick-style fill matrix.
const QByteArray kStyles =
    "<VisioDocument><StyleSheets><StyleSheet ID='1' LineStyle='1' FillStyle='1' TextStyle='1'>"
    "<Cell N='FillForegnd' V='Themed'/><Cell N='LineColor' V='Themed'/><Cell N='QuickStyleFillMatrix' V='2'/>"
    "</StyleSheet></StyleSheets></VisioDocument>";
// The page's Rel names rId1, which the relationships part maps to page1.xml.
const QByteArray kPages = "<Pages><Page ID='0' Name='P'><PageSheet><Cell N='VariationColorIndex' V='1'/>"
                          "</PageSheet><Rel r:id='rId1'/></Page></Pages>";
const QByteArray kPageRelationships =
    "<Relationships><Relationship Id='rId1' Target='page1.xml'/></Relationships>";
// A shape on style sheet 1 with a quick-style fill colour and a nested child shape.
const QByteArray kPage = "<PageContents><Shapes><Shape ID='1' FillStyle='1' LineStyle='1' TextStyle='1'>"
                         "<Cell N='QuickStyleFillColor' V='100'/><Shapes><Shape ID='2'/></Shapes></Shape>"
                         "</Shapes></PageContents>";

// The resolver reads parts through the lookup; a name missing from `parts` gives nullopt, as a
// part absent from a package would.
void resolveWith(const DrawingTheme& theme, const QHash<QString, QByteArray>& parts) {
    QuickStyleResolver::resolve(theme, [&](const QString& name) -> std::optional<QByteArray> {
        const auto found = parts.constFind(name);
        return found == parts.cend() ? std::nullopt : std::optional<QByteArray>(*found);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Copied rather than wrapped, so the part tables that take it hold bytes of their own.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QHash<QString, QByteArray> drawing = {
        {QStringLiteral("visio/document.xml"), kStyles},
        {QStringLiteral("visio/pages/pages.xml"), kPages},
        {QStringLiteral("visio/pages/_rels/pages.xml.rels"), kPageRelationships},
        {QStringLiteral("visio/pages/page1.xml"), kPage}};
    // First reading: the bytes as the theme of the fixed drawing.
    if (const std::optional<DrawingTheme> theme = DrawingTheme::read(bytes)) {
        resolveWith(*theme, drawing);
    }
    // Read once per process; value() throws if kTheme ever fails to parse, so a broken fixed theme
    // stops the target at once.
    static const DrawingTheme usual = DrawingTheme::read(kTheme).value();
    // Second reading: each of the four parts in turn replaced by the bytes, the rest kept, so
    // every input is resolved four times against the usual theme.
    for (const QString& part : drawing.keys()) {
        QHash<QString, QByteArray> changed = drawing;
        changed.insert(part, bytes);
        resolveWith(usual, changed);
    }
    return 0;
}
