/*
 * Turns the chunks a stream walk hands over into the sheets of pages and masters. enterStream
 * pushes a PageBuild when a page or master stream begins, and leaveStream finishes it, so builds
 * nest as streams do and each chunk goes to the innermost open build. m_shape picks the sheet that
 * chunks land on: -1 for the page sheet, otherwise a shape of that build, set by startShape and
 * reset by page-sheet chunks. Row cells whose strings are only numbered are recorded as references
 * and filled in when the page finishes, since those names come after the rows. Name indices name
 * pages by level and name the rows of the next section by chunk ID.
 */
#include "control/import/VsdSheetBuilder.h"

#include "control/import/ContentLimits.h"
#include "control/import/VsdUnitCodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace DrawingViewer {

namespace VsdSheets {

namespace {

// Non-finite values give an empty cell rather than text; 17 significant digits always read back as
// the same double.
QString number(double value) {
    return std::isfinite(value) ? QString::number(value, 'g', 17) : QString();
}

// A cell only read back as a number: the shortest digits that give the same double, which take a
// fraction of the time of the seventeen digits a shown value is written with.
QString exactNumber(double value) {
    if (!std::isfinite(value)) {
        return QString();
    }
    // The shortest round-trip form of a double is at most 24 characters, so 32 is always room
    // enough and written.ptr marks the end.
    char digits[32];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    return QString::fromLatin1(digits, written.ptr - digits);
}

// A string's number in a cell: these mark a string held in the cell's formula, or none.
constexpr quint32 kStringInFormula = 0xfffffffdu;
// IDs with the top bit set, kStringInFormula among them, name no string: 5 names string 5, while
// 0xfffffffd does not.
bool namesAString(quint32 id) {
    return id < 0x80000000u;
}

} // namespace

// A name index in the same pointer list as the page has its chunk level set one above the level
// that list gives its streams, hence level + 1. An unknown level or index gives an empty name.
QString SheetBuilder::pageName(quint32 index, unsigned level) const {
    return m_namesAtLevel.value(level + 1).value(index);
}

// The scope keeps the builder's place from before the stream so that leaveStream can put it back.
// Page builds nest only up to ContentLimits::kDepth; deeper page streams add their chunks to the
// enclosing build. Shape streams set m_streamShape so that shape chunks without an ID take the
// stream's index.
SheetBuilder::StreamScope SheetBuilder::enterStream(const Pointer& pointer, quint32 index, unsigned level,
                                                    const QString* name) {
    const StreamScope scope{m_shape, m_streamShape, false};
    if ((pointer.type == kPage || pointer.type == kStencilPage) &&
        m_builds.size() < size_t(ContentLimits::kDepth)) {
        PageBuild build;
        build.master = pointer.type == kStencilPage;
        build.page.id = index;
        build.page.name = name ? *name : pageName(index, level);
        // A page counts as a background only when it is not a master and bit 0 of its pointer's
        // format is clear.
        build.page.background = !build.master && !(pointer.format & 1);
        m_builds.push_back(std::move(build));
        // A new page starts on its page sheet until a shape chunk arrives.
        m_shape = -1;
        // The returned scope still holds the previous shape, so the outer page carries on where it
        // was once this one is finished.
        return StreamScope{scope.shape, scope.streamShape, true};
    }
    if (pointer.type == kShapeGroup || pointer.type == kShapeShape || pointer.type == kShapeForeign) {
        m_streamShape = index;
    }
    return scope;
}

void SheetBuilder::leaveStream(const StreamScope& scope) {
    // Only the stream that pushed a build pops it, which keeps m_builds matched to the nesting of
    // streams.
    if (scope.startedPage) {
        finishPage();
    }
    m_shape = scope.shape;
    m_streamShape = scope.streamShape;
}

// Null when no page is open, so chunks outside any page or master are dropped.
ShapeSheet* SheetBuilder::sheet() {
    if (m_builds.empty()) {
        return nullptr;
    }
    PageBuild& build = m_builds.back();
    return m_shape < 0 ? &build.page.sheet : &build.shapes[size_t(m_shape)];
}

bool SheetBuilder::reads(quint32 type) const {
    static constexpr quint32 kRead[] = {
        kShapeGroup,      kShapeShape, kShapeForeign, kPageSheet, kPage, kXForm, kPageProps, kText,
        kLayerMembership, kLayer,      kProperty,     kHyperlink, kName, kName2, kNameIndex};
    // The stream walk uses this to decide whether a stream holding a single chunk is worth
    // expanding.
    return std::ranges::find(kRead, type) != std::end(kRead) || m_format.holdsRecords(type);
}

void SheetBuilder::chunk(const ChunkHeader& header, Bytes& in) {
    switch (header.type) {
    case kShapeGroup:
    case kShapeShape:
    case kShapeForeign:
        startShape(header, in);
        break;
    case kPageSheet:
        // The chunks that follow belong to the page sheet, and row names from an earlier index
        // must not name its rows.
        m_shape = -1;
        m_rowNames.clear();
        break;
    case kPage:
        if (!m_builds.empty()) {
            // The number is skipped only when the format does not use short numbers. A value of
            // kNone means the page has no background page.
            in.skip(m_format.shortNumbers() ? 0 : 8);
            const quint32 back = m_format.number(in);
            if (in.ok() && back != kNone) {
                m_builds.back().page.backPage = back;
                m_builds.back().page.hasBackPage = true;
            }
        }
        break;
    case kXForm:
        // Seven doubles, each after one byte, then two flip bytes. No cell is written unless the
        // whole record was read, so a truncated chunk leaves the sheet's earlier cells as they
        // were.
        if (ShapeSheet* target = sheet()) {
            static const QString kCells[] = {QStringLiteral("PinX"),    QStringLiteral("PinY"),
                                             QStringLiteral("Width"),   QStringLiteral("Height"),
                                             QStringLiteral("LocPinX"), QStringLiteral("LocPinY"),
                                             QStringLiteral("Angle")};
            QString values[std::size(kCells)];
            for (QString& value : values) {
                in.skip(1);
                value = exactNumber(in.f64());
            }
            const quint8 flipX = in.u8();
            const quint8 flipY = in.u8();
            if (in.ok()) {
                for (size_t i = 0; i < std::size(kCells); ++i) {
                    target->cells.insert(kCells[i], SheetCell{values[i], {}});
                }
                target->cells.insert(QStringLiteral("FlipX"),
                                     SheetCell{flipX ? QStringLiteral("1") : QStringLiteral("0"), {}});
                target->cells.insert(QStringLiteral("FlipY"),
                                     SheetCell{flipY ? QStringLiteral("1") : QStringLiteral("0"), {}});
            }
        }
        break;
    case kPageProps:
        if (!m_builds.empty()) {
            // Six doubles, each after one byte; only the first, second, fifth and sixth are kept.
            double values[6] = {};
            for (double& value : values) {
                in.skip(1);
                value = in.f64();
            }
            if (in.ok()) {
                auto& cells = m_builds.back().page.sheet.cells;
                cells.insert(QStringLiteral("PageWidth"), SheetCell{exactNumber(values[0]), {}});
                cells.insert(QStringLiteral("PageHeight"), SheetCell{exactNumber(values[1]), {}});
                cells.insert(QStringLiteral("PageScale"), SheetCell{exactNumber(values[4]), {}});
                cells.insert(QStringLiteral("DrawingScale"), SheetCell{exactNumber(values[5]), {}});
            }
        }
        break;
    case kText:
        // Text is kept only on shapes, never on the page sheet. The rest of the chunk after 8
        // bytes is text, half as many characters when they are wide.
        if (ShapeSheet* target = sheet(); target && m_shape >= 0) {
            in.skip(8);
            QString text = m_format.text(in, m_format.wideText() ? in.remaining() / 2 : in.remaining());
            // Trailing NULs are cut off, so "Box\0\0" becomes "Box".
            while (text.endsWith(QChar(0))) {
                text.chop(1);
            }
            target->text = text;
            target->hasText = true;
        }
        break;
    case kLayerMembership:
        if (ShapeSheet* target = sheet()) {
            // The count byte comes after 9 or 13 bytes, and that many characters follow it.
            in.skip(m_format.shortNumbers() ? 9 : 13);
            const quint8 length = in.u8();
            const QString members = m_format.text(in, length);
            if (in.ok()) {
                target->cells.insert(QStringLiteral("LayerMember"), SheetCell{members, {}});
            }
        }
        break;
    case kLayer:
        readLayer(in);
        break;
    case kProperty:
        readProperty(header, in);
        break;
    case kHyperlink:
        readHyperlink(header, in);
        break;
    case kName:
        if (!m_builds.empty()) {
            // The names are kept per current shape (-1 for the page sheet) and keyed by chunk ID,
            // and finish() later looks them up for that shape's references. Names past
            // ContentLimits::kRowsPerSection for one shape are dropped.
            QHash<quint32, QString>& names = m_builds.back().localNames[m_shape];
            if (names.size() < ContentLimits::kRowsPerSection) {
                QString name = m_format.text(in, m_format.wideText() ? in.remaining() / 2 : in.remaining());
                while (name.endsWith(QChar(0))) {
                    name.chop(1);
                }
                names.insert(header.id, name);
            }
        }
        break;
    case kName2: {
        in.skip(m_format.shortNumbers() ? 2 : 4);
        const QString name = m_format.text(in, -1);
        // These document-wide names are what readNameIndex turns into names of pages and rows.
        if (m_names.size() < ContentLimits::kShapes) {
            m_names.insert(header.id, name);
        }
        break;
    }
    case kNameIndex:
        readNameIndex(header, in);
        break;
    default:
        break;
    }
}

void SheetBuilder::startShape(const ChunkHeader& header, Bytes& in) {
    // m_shapeCount is never reset, so the cap counts shapes across all pages and masters together.
    if (m_builds.empty() || m_shapeCount >= ContentLimits::kShapes) {
        return;
    }
    quint32 parent = 0;
    quint32 master = kNone;
    quint32 masterShape = kNone;
    if (m_format.shortNumbers()) {
        in.skip(2);
        parent = m_format.number(in);
        in.skip(2);
        master = m_format.number(in);
        masterShape = m_format.number(in);
    } else {
        in.skip(10);
        parent = in.u32();
        in.skip(4);
        master = in.u32();
        in.skip(4);
        masterShape = in.u32();
    }
    ShapeSheet shape;
    // A shape chunk without an ID takes the index of the shape stream it came in.
    shape.id = header.id != kNone ? header.id : m_streamShape;
    // The master is recorded only if the whole record was read; m_usedMasters later lets the walk
    // expand just the masters in use.
    if (in.ok() && master != kNone) {
        shape.master = master;
        shape.hasMaster = true;
        m_usedMasters.insert(master);
        if (masterShape != kNone) {
            shape.masterShape = masterShape;
            shape.hasMasterShape = true;
        }
    }
    PageBuild& build = m_builds.back();
    // Row names from an index read before this shape must not name the new shape's rows.
    m_rowNames.clear();
    build.shapes.push_back(std::move(shape));
    // parents is kept the same length as shapes because finish() reads both by the same index. A
    // truncated record gets parent 0, which puts the shape at the page's top.
    build.parents.push_back(in.ok() ? parent : 0);
    m_shape = int(build.shapes.size()) - 1;
    ++m_shapeCount;
}

// A layer of the page: its flags among the fixed cells, its name the string of its first cell.
void SheetBuilder::readLayer(Bytes& in) {
    if (m_builds.empty()) {
        return;
    }
    // Layers always go to the page sheet, whichever shape is current.
    std::vector<SheetRow>& rows = m_builds.back().page.sheet.sections[QStringLiteral("Layer")];
    const qsizetype begin = in.pos();
    // Two numbers, a colour (Visio 5's an index alone, later ones' with its RGBA) and a byte.
    in.skip(m_format.shortNumbers() ? 2 + 2 + 1 + 1 : 4 + 4 + 1 + 4 + 1);
    const quint8 visible = in.u8();
    const quint8 printable = in.u8();
    // The cap is checked after the flags are read, so a full section still consumes the chunk's
    // fixed part.
    if (!in.ok() || rows.size() >= size_t(ContentLimits::kRowsPerSection)) {
        return;
    }
    const qsizetype kFixedCells = m_format.shortNumbers() ? 0x13 : 0x21;
    // String cells are counted from the chunk's start, past its fixed cells, so reading goes back
    // to begin.
    in.seek(begin);
    const StringCells strings = m_format.stringCells(in, kFixedCells);
    SheetRow row;
    // The key is the row's position: the third layer gets "2".
    row.key = QString::number(rows.size());
    row.cells.insert(QStringLiteral("Name"), SheetCell{strings.value(0), {}});
    row.cells.insert(QStringLiteral("Visible"),
                     SheetCell{visible ? QStringLiteral("1") : QStringLiteral("0"), {}});
    row.cells.insert(QStringLiteral("Print"),
                     SheetCell{printable ? QStringLiteral("1") : QStringLiteral("0"), {}});
    rows.push_back(std::move(row));
}

// A new row of the current sheet's section, named as the last name index names its chunk.
SheetRow* SheetBuilder::newRow(const QString& section, quint32 id, size_t* index) {
    // The index is returned alongside the row because refer() stores a position, which stays valid
    // as the section grows.
    ShapeSheet* target = sheet();
    if (!target) {
        return nullptr;
    }
    std::vector<SheetRow>& rows = target->sections[section];
    if (rows.size() >= size_t(ContentLimits::kRowsPerSection)) {
        return nullptr;
    }
    SheetRow row;
    // Without a name from the last index, the chunk ID is the key: chunk 7 gives "7".
    row.key = m_rowNames.value(id, QString::number(id));
    rows.push_back(std::move(row));
    *index = rows.size() - 1;
    return &rows.back();
}

void SheetBuilder::refer(const QString& section, size_t row, const QString& cell, quint32 name) {
    // Callers reach this only after newRow succeeded, so a build is open. The current m_shape is
    // stored so that finish() looks up the names of the same shape.
    m_builds.back().references.push_back(NameReference{m_shape, section, row, cell, name});
}

// A shape data row: its value a number or a string's number, the numbers of its prompt, label,
// format and sort key, its type and whether it is hidden; strings set by formula follow.
void SheetBuilder::readProperty(const ChunkHeader& header, Bytes& in) {
    static const QString kSection = QStringLiteral("Property");
    const qsizetype begin = in.pos();
    const quint8 tag = in.u8();
    // Only when the first byte is 0xe8 are the bytes after it read as a string number. The same
    // bytes are then read again as the double.
    const quint32 valueName = tag == 0xe8 ? m_format.number(in) : kNone;
    in.seek(begin + 1);
    const double numeric = in.f64();
    // The numbers of the row's prompt, label, format and sort key, in 16 or 32 bits.
    const qsizetype numberSize = m_format.shortNumbers() ? 2 : 4;
    in.skip(numberSize);
    const quint32 labelName = m_format.number(in);
    in.skip(2 * numberSize);
    const quint8 type = in.u8();
    in.skip(1);
    const quint8 invisible = in.u8();
    size_t index = 0;
    SheetRow* row = in.ok() ? newRow(kSection, header.id, &index) : nullptr;
    if (!row) {
        return;
    }
    const qsizetype kFixedCells = m_format.shortNumbers() ? 0x1a : 0x24;
    in.seek(begin);
    const StringCells strings = m_format.stringCells(in, kFixedCells);
    const auto set = [&](const QString& cell, const QString& value, const QString& unit = {}) {
        row->cells.insert(cell, SheetCell{value, unit});
    };
    // A tag with a unit code makes the value a number, left empty when the type is 0. Otherwise a
    // string cell or a formula string wins over a numbered name, and with neither the row gets no
    // Value cell.
    if (const std::optional<QString> unit = VsdUnitCodes::nameOf(tag)) {
        // A number, in inches where it is a length, whatever unit it is shown in.
        set(QStringLiteral("Value"), type == 0 ? QString() : number(numeric), *unit);
    } else if (strings.contains(0) || valueName == kStringInFormula) {
        set(QStringLiteral("Value"), strings.value(0));
    } else if (namesAString(valueName)) {
        refer(kSection, index, QStringLiteral("Value"), valueName);
    }
    // String cell 2 holds the label set by formula; it wins over the label's number.
    if (strings.contains(2)) {
        set(QStringLiteral("Label"), strings.value(2));
    } else if (namesAString(labelName)) {
        refer(kSection, index, QStringLiteral("Label"), labelName);
    }
    set(QStringLiteral("Type"), QString::number(type));
    set(QStringLiteral("Invisible"), invisible ? QStringLiteral("1") : QStringLiteral("0"));
}

// A hyperlink row: the numbers of its description, address, sub-address, extra and frame strings
// among its fixed cells, the strings set by formula after them.
void SheetBuilder::readHyperlink(const ChunkHeader& header, Bytes& in) {
    // No drawing of Visio 2000 or older at hand shows where their rows keep these.
    if (m_format.version() < 11) {
        return;
    }
    static const QString kSection = QStringLiteral("Hyperlink");
    static const QString kCells[] = {QStringLiteral("Description"), QStringLiteral("Address"),
                                     QStringLiteral("SubAddress")};
    const qsizetype begin = in.pos();
    // The three 32-bit numbers at the chunk's start are the description's, address's and
    // sub-address's string numbers.
    quint32 names[std::size(kCells)] = {};
    for (quint32& name : names) {
        name = in.u32();
    }
    size_t index = 0;
    SheetRow* row = in.ok() ? newRow(kSection, header.id, &index) : nullptr;
    if (!row) {
        return;
    }
    constexpr qsizetype kFixedCells = 0x2e;
    in.seek(begin);
    const StringCells strings = m_format.stringCells(in, kFixedCells);
    for (size_t cell = 0; cell < std::size(kCells); ++cell) {
        // A string cell with the same index wins over the numbered name.
        if (strings.contains(int(cell))) {
            row->cells.insert(kCells[cell], SheetCell{strings.value(int(cell)), {}});
        } else if (namesAString(names[cell])) {
            refer(kSection, index, kCells[cell], names[cell]);
        }
    }
}

// Which name each element of the next list has: Visio 5 writes pairs of 16-bit numbers, later
// versions the name's number twice, the element's and a byte.
void SheetBuilder::readNameIndex(const ChunkHeader& header, Bytes& in) {
    const bool pairs = m_format.shortNumbers();
    const qsizetype recordSize = pairs ? 4 : 13;
    // The count is cut to the records the chunk can hold, so a count larger than the data reads no
    // further than its end. Later records are 13 bytes: a 32-bit name number, 4 skipped bytes, a
    // 32-bit element and a skipped byte.
    const qsizetype records = std::min<qsizetype>(pairs ? in.u16() : in.u32(), in.remaining() / recordSize);
    QHash<quint32, QString>& names = m_namesAtLevel[header.level];
    // Only the latest index names the rows of the next section.
    m_rowNames.clear();
    // The cap counts names already kept at this level by earlier indices too.
    for (qsizetype i = 0; i < records && names.size() < ContentLimits::kPages * 2; ++i) {
        const quint32 nameId = pairs ? in.u16() : in.u32();
        in.skip(pairs ? 0 : 4);
        const quint32 element = pairs ? in.u16() : in.u32();
        in.skip(pairs ? 0 : 1);
        // A pair of name 3 and element 12, with m_names[3] "Cost", names the page of index 12 at
        // this level, and makes "Cost" the key of the row from chunk 12. Names that m_names lacks
        // are skipped.
        if (const auto found = m_names.constFind(nameId); found != m_names.cend()) {
            names.insert(element, *found);
            m_rowNames.insert(element, *found);
        }
    }
}

void SheetBuilder::finishPage() {
    // The build is popped before it is finished, so any later chunks go to the enclosing build.
    PageBuild build = std::move(m_builds.back());
    m_builds.pop_back();
    PageSheet page = build.finish();
    std::vector<PageSheet>& list = build.master ? sheets.masters : sheets.pages;
    // Pages or masters past ContentLimits::kPages are built and then dropped.
    if (list.size() < size_t(ContentLimits::kPages)) {
        list.push_back(std::move(page));
    }
}

} // namespace VsdSheets

} // namespace DrawingViewer
