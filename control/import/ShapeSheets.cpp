/*
 * Reads one package part into a flat list of sheets, keeping only the cells a theme can decide, in
 * one forward pass of PackageXmlReader. `parse` hands each matching element its outer walk meets
 * to `readSheet`. `readSheet` appends the sheet before reading its body, so the sheet's index is
 * fixed first. It then recurses into `<Shapes>`, passing the depth and the master the children
 * inherit. Groups keep their shapes as indices into the same list, so a group's index is always
 * smaller than its children's. A reader error drops everything read and yields an empty
 * ShapeSheets.
 */
#include "control/import/ShapeSheets.h"

#include "control/import/PackageXmlReader.h"
#include <QSet>

namespace DrawingViewer {

namespace {

// The names of the cells kept. The set is built once, on the first call. Names with a section
// prefix match here only because `readCell` prepends the prefix first, as in "Character.Color".
const QSet<QString>& themeCells() {
    static const QSet<QString> kCells = {u"FillForegnd"_qs,
                                         u"FillForegndTrans"_qs,
                                         u"FillPattern"_qs,
                                         u"FillGradientEnabled"_qs,
                                         u"FillGradientAngle"_qs,
                                         u"FillGradientDir"_qs,
                                         u"LineColor"_qs,
                                         u"LineColorTrans"_qs,
                                         u"LineWeight"_qs,
                                         u"LinePattern"_qs,
                                         u"ShdwForegnd"_qs,
                                         u"ShdwPattern"_qs,
                                         u"ShapeShdwType"_qs,
                                         u"ShapeShdwShow"_qs,
                                         u"QuickStyleFillColor"_qs,
                                         u"QuickStyleFillMatrix"_qs,
                                         u"QuickStyleLineColor"_qs,
                                         u"QuickStyleLineMatrix"_qs,
                                         u"QuickStyleFontColor"_qs,
                                         u"QuickStyleFontMatrix"_qs,
                                         u"QuickStyleShadowColor"_qs,
                                         u"QuickStyleEffectsMatrix"_qs,
                                         u"QuickStyleType"_qs,
                                         u"QuickStyleVariation"_qs,
                                         u"VariationColorIndex"_qs,
                                         u"VariationStyleIndex"_qs,
                                         u"Character.Color"_qs,
                                         u"Character.Font"_qs,
                                         u"Name"_qs};
    return kCells;
}

// Gives -1 for an attribute that is absent, not an integer, or negative, so -1 stands for "none"
// in every master and style field. For example, "12" gives 12, while "-3" and "" both give -1.
int numberAttribute(const PackageXmlReader& xml, const char* name) {
    bool ok = false;
    const int value = xml.attribute(name).toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

class SheetParser {
public:
    SheetParser(const QByteArray& xml, const QString& element) : m_xml(xml), m_element(element) {}

    ShapeSheets parse() {
        while (m_xml.readNextElement()) {
            if (m_xml.name() == m_element) {
                // A top-level sheet starts at depth 0 and inherits no master, so one without its
                // own Master attribute keeps -1.
                const int index = readSheet(0, -1);
                // -1 means the sheet fell past a cap and was skipped, so it is not listed.
                if (index >= 0) {
                    m_sheets.topLevel.append(index);
                }
            }
        }
        // A part cut short or malformed gives no sheets at all rather than the part read so far.
        if (m_xml.hasError()) {
            return {};
        }
        return std::move(m_sheets);
    }

private:
    // Keeps the cell under `prefix` + N when the name is a theme cell, and keeps every cell of a
    // gradient stop whatever its name. With prefix "Character.", an N of "Color" is kept and
    // "Size" is dropped. A repeated name replaces the earlier cell.
    void readCell(ThemeCellSheet& sheet, const QString& prefix) {
        const QString name = prefix + m_xml.attribute("N");
        if (themeCells().contains(name) || prefix.startsWith(u"FillGradient.")) {
            sheet.cells.insert(name, ThemeCellSheet::Cell{m_xml.attribute("V"), m_xml.attribute("F")});
        }
        // Leaves the reader just past the Cell element, so the caller's loop resumes at its next
        // sibling.
        m_xml.skipCurrentElement();
    }

    // The sheet the reader stands on, with its group's shapes; its index, or -1 past the caps.
    int readSheet(int depth, int parentMaster) {
        // Both caps are checked before anything is appended. A group nested past kDeepestGroup is
        // skipped whole, children included, and once kMostSheets sheets are kept every later sheet
        // is skipped.
        if (depth > ShapeSheets::kDeepestGroup || m_sheets.sheets.size() >= ShapeSheets::kMostSheets) {
            m_xml.skipCurrentElement();
            return -1;
        }
        ThemeCellSheet sheet;
        // An absent or negative ID becomes 0.
        sheet.id = static_cast<unsigned>(std::max(0, numberAttribute(m_xml, "ID")));
        sheet.master = numberAttribute(m_xml, "Master");
        // A shape without its own master takes its group's. A shape inside a group of master 5
        // gets 5.
        if (sheet.master < 0) {
            sheet.master = parentMaster;
        }
        sheet.masterShape = numberAttribute(m_xml, "MasterShape");
        sheet.lineStyle = numberAttribute(m_xml, "LineStyle");
        sheet.fillStyle = numberAttribute(m_xml, "FillStyle");
        sheet.textStyle = numberAttribute(m_xml, "TextStyle");
        const QString name = m_xml.attribute("Name");
        if (!name.isEmpty()) {
            sheet.cells.insert(u"Name"_qs, ThemeCellSheet::Cell{name, {}});
        }
        // The sheet is appended before its body is read so that `index` is its own. Later writes
        // go through `m_sheets.sheets[index]` rather than a held reference, because the recursive
        // appends below can reallocate the QVector.
        const int index = static_cast<int>(m_sheets.sheets.size());
        m_sheets.sheets.append(std::move(sheet));
        while (m_xml.readNextStartElement()) {
            const QString element = m_xml.name();
            if (element == u"Cell") {
                readCell(m_sheets.sheets[index], {});
            } else if (element == u"Rel") {
                // The relationship id is stored as the value of a cell named "Rel".
                m_sheets.sheets[index].cells.insert(u"Rel"_qs,
                                                    ThemeCellSheet::Cell{m_xml.attribute("r:id"), {}});
                m_xml.skipCurrentElement();
            } else if (element == u"PageSheet") {
                // A page's own cells sit one level down.
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() == u"Cell") {
                        readCell(m_sheets.sheets[index], {});
                    } else {
                        m_xml.skipCurrentElement();
                    }
                }
            } else if (element == u"Section" && m_xml.attribute("N") == u"Character") {
                // Only the Character section's first row is read: a Row whose IX is absent or "0".
                // Every other child is skipped.
                while (m_xml.readNextStartElement()) {
                    const QString ix = m_xml.attribute("IX");
                    if (m_xml.name() == u"Row" && (ix.isEmpty() || ix == u"0")) {
                        while (m_xml.readNextStartElement()) {
                            if (m_xml.name() == u"Cell") {
                                readCell(m_sheets.sheets[index], u"Character."_qs);
                            } else {
                                m_xml.skipCurrentElement();
                            }
                        }
                    } else {
                        m_xml.skipCurrentElement();
                    }
                }
            } else if (element == u"Section" && m_xml.attribute("N") == u"FillGradient") {
                // Its stops, row by row, as "FillGradient.<row>.<cell>"; a row the shape takes away
                // from its master's as "FillGradient.<row>.Del".
                while (m_xml.readNextStartElement()) {
                    bool ok = false;
                    const int row = m_xml.attribute("IX").toInt(&ok);
                    // Takes a row only when it is a Row element with an integer IX in [0,
                    // kMostGradientStops). An IX of "10" or "x" is skipped.
                    if (m_xml.name() != u"Row" || !ok || row < 0 || row >= ShapeSheets::kMostGradientStops) {
                        m_xml.skipCurrentElement();
                        continue;
                    }
                    // For row 3, a cell N "GradientStopColor" becomes
                    // "FillGradient.3.GradientStopColor". `readCell` keeps it because of the
                    // prefix.
                    const QString prefix = u"FillGradient.%1."_qs.arg(row);
                    if (m_xml.attribute("Del") == u"1") {
                        m_sheets.sheets[index].cells.insert(prefix + u"Del"_qs,
                                                            ThemeCellSheet::Cell{u"1"_qs, {}});
                    }
                    while (m_xml.readNextStartElement()) {
                        if (m_xml.name() == u"Cell") {
                            readCell(m_sheets.sheets[index], prefix);
                        } else {
                            m_xml.skipCurrentElement();
                        }
                    }
                }
            } else if (element == u"Section" && m_xml.attribute("N") == u"Geometry") {
                // Only the presence of a Geometry section is kept; its rows are not read.
                m_sheets.sheets[index].hasGeometry = true;
                m_xml.skipCurrentElement();
            } else if (element == u"Shapes") {
                // The resolved master is read before the loop, so children inherit the group's own
                // master or the one the group inherited.
                const int master = m_sheets.sheets[index].master;
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() == m_element) {
                        const int child = readSheet(depth + 1, master);
                        // A child past a cap is left out of `children`.
                        if (child >= 0) {
                            m_sheets.sheets[index].children.append(child);
                        }
                    } else {
                        m_xml.skipCurrentElement();
                    }
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return index;
    }

    PackageXmlReader m_xml;
    QString m_element;
    ShapeSheets m_sheets;
};

} // namespace

// Uses a fresh parser per call; the parser reads its bytes once.
ShapeSheets ShapeSheets::read(const QByteArray& xml, const QString& element) {
    return SheetParser(xml, element).parse();
}

} // namespace DrawingViewer
