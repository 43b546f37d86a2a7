#pragma once
// The cells of a package's shape sheets that a theme can decide: of the style sheets in
// `visio/document.xml`, the shapes of a page or master part, and the page sheets in `pages.xml`.
// Only the cells a theme can decide are kept; a Character section's first row counts as cells named
// "Character.<cell>", a FillGradient section's rows as "FillGradient.<row>.<cell>".

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace DrawingViewer {

// Named apart from the content reader's ShapeSheet: two classes of one name in one namespace break
// the one-definition rule, and the linker then keeps one's inline members for both.
struct ThemeCellSheet {
    struct Cell {
        QString value;
        QString formula;
        // The theme decides the cell: the drawing's program stores "Themed", or a THEMEVAL formula.
        bool isThemed() const {
            return value == u"Themed" || formula.startsWith(u"THEMEVAL", Qt::CaseInsensitive);
        }
    };
    unsigned id = 0;
    int master = -1;      // of a shape: the master it is an instance of
    int masterShape = -1; // of a shape: the master's shape it inherits from
    int lineStyle = -1, fillStyle = -1, textStyle = -1;
    QHash<QString, Cell> cells;
    QVector<int> children;    // of a group: indices of its shapes in the part's list
    bool hasGeometry = false; // a Geometry section of its own
};

// The sheets of one part, in document order; top-level shapes are listed in `topLevel`.
struct ShapeSheets {
    QVector<ThemeCellSheet> sheets;
    QVector<int> topLevel;
    // Most shapes kept of one part, and deepest group nesting read.
    static constexpr int kMostSheets = 1 << 20;
    static constexpr int kDeepestGroup = 64;
    static constexpr int kMostGradientStops = 10; // as the drawing's program offers them

    // A page or master part's shapes; the style sheets of a document part (`element` "StyleSheet");
    // the page sheets of a pages or masters part (`element` "Page" or "Master", with its name as the
    // cell "Name" and its part's relationship id as the cell "Rel").
    static ShapeSheets read(const QByteArray& xml, const QString& element = QStringLiteral("Shape"));
};

} // namespace DrawingViewer
