/*
 * Turns a read drawing into the two reports a script can ask for. The first is a JSON document
 * built page by page from the parsed sheet content, with each shape's layers, data rows, links and
 * parent resolved to names and ids. The second is a plain-text listing of each page's shown text,
 * sorted into reading order. Both fall back to the drawing's rendered pages when the content holds
 * no pages: the JSON then lists page names and sizes with empty layers and shapes, and the text
 * walks the text frames in drawing order.
 */
#include "render/ContentReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace ContentReport {

namespace {

// Names for a data row's type, indexed by the row's type number; a type outside 0 to 7 is written
// as its number instead, so an unknown type still reaches the report.
const char* const kDataTypes[] = {"string",        "fixed list", "number",   "boolean",
                                  "variable list", "date",       "duration", "currency"};

// Rounds to the nearest ten-thousandth of an inch: 2.123456 becomes round(21234.56) / 10000 =
// 2.1235, keeping long binary fractions out of the JSON.
double inches(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

// Layer indices and the parent index refer into the same page's lists; layer indices outside the
// page's layer list are dropped rather than reported.
QJsonObject shapeObject(const ContentPage& page, const ContentShape& shape) {
    QJsonArray layers;
    for (int layer : shape.layers) {
        if (layer >= 0 && layer < static_cast<int>(page.layers.size())) {
            layers.append(page.layers[static_cast<size_t>(layer)].name);
        }
    }
    QJsonArray data;
    for (const ShapeDataRow& row : shape.data) {
        const bool known = row.type >= 0 && row.type < static_cast<int>(std::size(kDataTypes));
        data.append(QJsonObject{
            {"name", row.name},
            {"label", row.label},
            {"value", row.value},
            {"type", known ? QString::fromLatin1(kDataTypes[row.type]) : QString::number(row.type)},
            {"text", row.text}});
    }
    QJsonArray links;
    for (const ShapeLink& link : shape.links) {
        links.append(QJsonObject{
            {"description", link.description}, {"address", link.address}, {"subaddress", link.subAddress}});
    }
    // A parent is written as the parent shape's own id, found by index in the page's shapes; a
    // negative index gives JSON null.
    const QJsonValue parent = shape.parent >= 0
                                  ? QJsonValue(qint64(page.shapes[static_cast<size_t>(shape.parent)].id))
                                  : QJsonValue(QJsonValue::Null);
    const QRectF& bounds = shape.boundsInches;
    return QJsonObject{
        {"id", qint64(shape.id)},
        {"parent", parent},
        {"name", shape.name},
        {"master", shape.master.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(shape.master)},
        {"text", shape.text},
        {"layers", layers},
        {"bounds", QJsonObject{{"x", inches(bounds.x())},
                               {"y", inches(bounds.y())},
                               {"width", inches(bounds.width())},
                               {"height", inches(bounds.height())}}},
        {"data", data},
        {"links", links}};
}

// Layers and shapes are taken by value, so the fallback path can pass empty braces for pages whose
// content could not be read.
QJsonObject pageObject(const QString& name, bool background, QSizeF size, QJsonArray layers,
                       QJsonArray shapes) {
    return QJsonObject{{"name", name},
                       {"background", background},
                       {"width", inches(size.width())},
                       {"height", inches(size.height())},
                       {"layers", layers},
                       {"shapes", shapes}};
}

} // namespace

QByteArray json(const DrawingDocument& document, const QString& file) {
    const DocumentContent& content = document.content;
    QJsonArray pages;
    for (const ContentPage& page : content.pages) {
        QJsonArray layers;
        for (const DrawingLayer& layer : page.layers) {
            layers.append(QJsonObject{
                {"name", layer.name}, {"visible", layer.visible}, {"printable", layer.printable}});
        }
        QJsonArray shapes;
        for (const ContentShape& shape : page.shapes) {
            shapes.append(shapeObject(page, shape));
        }
        pages.append(pageObject(page.name, page.background, page.sizeInches, layers, shapes));
    }
    // A drawing whose sheets could not be read still names its pages.
    if (content.pages.empty()) {
        for (const DrawingPage& page : document.pages) {
            pages.append(pageObject(page.name, false, page.sizeInches, {}, {}));
        }
    }
    QJsonArray comments;
    for (const DrawingComment& comment : content.comments) {
        // A comment whose page index lies outside the content's pages, a shape id of zero and a
        // date that is not valid are each written as JSON null.
        const bool onPage = comment.page >= 0 && comment.page < static_cast<int>(content.pages.size());
        comments.append(QJsonObject{
            {"page",
             onPage ? QJsonValue(content.pages[static_cast<size_t>(comment.page)].name) : QJsonValue()},
            {"shape", comment.shapeId ? QJsonValue(qint64(comment.shapeId)) : QJsonValue()},
            {"author", comment.author},
            {"date", comment.date.isValid() ? QJsonValue(comment.date.toString(Qt::ISODate)) : QJsonValue()},
            {"text", comment.text}});
    }
    // The root carries a fixed version of 1, the name `file` exactly as passed, the pages and the
    // drawing's comments.
    const QJsonObject root{{"version", 1}, {"file", file}, {"pages", pages}, {"comments", comments}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString text(const DrawingDocument& document) {
    const DocumentContent& content = document.content;
    QString out;
    // Orders by top edge, and the left edge decides only when two tops lie within a millionth of
    // an inch: with tops 1.0 and 1.0000001 and lefts 3.0 and 0.5, the tops differ by 1e-7, so the
    // shape at left 0.5 comes first.
    const auto readingOrder = [](const ContentShape* a, const ContentShape* b) {
        const QRectF& first = a->boundsInches;
        const QRectF& second = b->boundsInches;
        if (std::abs(first.top() - second.top()) > 1e-6) {
            return first.top() < second.top();
        }
        return first.left() < second.left();
    };
    for (const ContentPage& page : content.pages) {
        out += QStringLiteral("Page: ") + page.name + u'\n';
        std::vector<const ContentShape*> shapes;
        for (const ContentShape& shape : page.shapes) {
            // Only shapes that have text and that isShown reports for screen (the false argument)
            // are collected, so shapes on hidden layers drop out here.
            if (!shape.text.isEmpty() && DocumentContent::isShown(page, shape, false)) {
                shapes.push_back(&shape);
            }
        }
        // A stable sort keeps the file's order for shapes at the same position, so identical boxes
        // come out as the page lists them.
        std::ranges::stable_sort(shapes, readingOrder);
        for (const ContentShape* shape : shapes) {
            out += shape->text + u'\n';
        }
    }
    if (content.pages.empty()) {
        // No sheets: the text libvisio drew, in its order.
        for (const DrawingPage& page : document.pages) {
            out += QStringLiteral("Page: ") + page.name + u'\n';
            for (size_t i = 0; i < page.items.size(); ++i) {
                const auto* frame = std::get_if<TextFrame>(&page.items[i]);
                if (!frame || !page.drawsItem(i, false)) {
                    continue;
                }
                QStringList paragraphs;
                for (const TextParagraph& paragraph : frame->paragraphs) {
                    QString line;
                    for (const TextSpan& span : paragraph.spans) {
                        line += span.text;
                    }
                    paragraphs.append(line);
                }
                // Spans are joined within a paragraph and paragraphs by newlines; trimming reduces
                // a frame of only whitespace to empty, which the next check skips.
                const QString text = paragraphs.join(u'\n').trimmed();
                if (!text.isEmpty()) {
                    out += text + u'\n';
                }
            }
        }
    }
    return out;
}

} // namespace ContentReport

} // namespace DrawingViewer
