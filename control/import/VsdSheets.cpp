#include "control/import/VsdSheets.h"

#include "control/import/ContentLimits.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>
#include <string>

namespace DrawingViewer {

namespace VsdSheets {

namespace {

// The stream and chunk types read here, as Visio numbers them.
enum Type : quint32 {
    kText = 0x0e,
    kPage = 0x15,
    kColours = 0x16,
    kStencilPage = 0x1e,
    kNameList2 = 0x32,
    kName = 0x2d,
    kName2 = 0x33,
    kNameIndex123 = 0x34,
    kPageSheet = 0x46,
    kShapeGroup = 0x47,
    kShapeShape = 0x48,
    kShapeForeign = 0x4e,
    kPageProps = 0x92,
    kXForm = 0x9b,
    kLayerMembership = 0xa7,
    kLayer = 0xa8,
    kProperty = 0xb6,
    kHyperlink = 0xc4,
    kNameIndex = 0xc9,
};

constexpr quint32 kNone = 0xffffffffu;
constexpr int kDrawingVersion = 11; // the chunk layout read here: Visio 2003 to 2010
constexpr int kStreamDepth = 32;
constexpr int kStreams = 1'000'000;
constexpr int kPointersPerList = 1'000'000;
constexpr qsizetype kPointerSize = 18;
constexpr qsizetype kChunkHeaderSize = 19;

// Little-endian reads that never leave [begin, end): a read past the end gives zero and marks the
// reader spent, so a damaged length ends the walk instead of the program.
class Bytes {
public:
    Bytes(const QByteArray& data, qsizetype begin = 0, qsizetype end = -1)
        : m_data(data), m_pos(begin), m_end(end < 0 ? data.size() : std::min(end, data.size())) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return !m_ok || m_pos >= m_end; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_ok ? std::max<qsizetype>(0, m_end - m_pos) : 0; }
    void seek(qsizetype pos) {
        if (pos < 0 || pos > m_end) {
            m_ok = false;
        } else {
            m_pos = pos;
        }
    }
    void skip(qsizetype count) { seek(m_pos + count); }
    quint8 u8() { return quint8(take(1)); }
    quint16 u16() { return quint16(take(2)); }
    quint32 u32() { return quint32(take(4)); }
    double f64() {
        const quint64 bits = take(8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // `count` UTF-16 code units, or up to the first zero one when `count` is -1; capped.
    QString utf16(qsizetype count) {
        QString text;
        for (qsizetype i = 0; (count < 0 || i < count) && remaining() >= 2; ++i) {
            const char16_t unit = u16();
            if (count < 0 && unit == 0) {
                break;
            }
            if (text.size() < ContentLimits::kLongestString) {
                text.append(QChar(unit));
            }
        }
        return text;
    }

private:
    quint64 take(int size) {
        if (!m_ok || m_end - m_pos < size) {
            m_ok = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i) {
            value |= quint64(quint8(m_data[m_pos + i])) << (8 * i);
        }
        m_pos += size;
        return value;
    }

    const QByteArray& m_data;
    qsizetype m_pos;
    qsizetype m_end;
    bool m_ok = true;
};

struct Pointer {
    quint32 type = 0;
    quint32 offset = 0;
    quint32 length = 0;
    quint16 format = 0;
};

Pointer readPointer(Bytes& in) {
    Pointer pointer;
    pointer.type = in.u32();
    in.skip(4);
    pointer.offset = in.u32();
    pointer.length = in.u32();
    pointer.format = in.u16();
    return pointer;
}

// A stream's bytes expanded from Visio's LZ77 variant: a flag byte says for each of the next eight
// items whether it is a literal byte or a two-byte reference of 3 to 18 bytes into a 4 KiB window.
QByteArray expand(const char* packed, qsizetype size, qsizetype limit) {
    std::string out; // appended byte by byte, which a QByteArray does several times slower
    out.reserve(size_t(std::min(limit, size * 4))); // most streams expand by less than four times
    char window[4096] = {};
    unsigned written = 0;
    qsizetype at = 0;
    while (at < size && qsizetype(out.size()) < limit) {
        const quint8 flags = quint8(packed[at++]);
        for (int bit = 0; bit < 8 && at < size && qsizetype(out.size()) < limit; ++bit) {
            if (flags & (1u << bit)) {
                window[written++ & 4095] = packed[at];
                out.push_back(packed[at++]);
                continue;
            }
            if (size - at < 2) {
                return QByteArray(out.data(), qsizetype(out.size()));
            }
            const quint8 low = quint8(packed[at++]);
            const quint8 high = quint8(packed[at++]);
            const unsigned length = (high & 15u) + 3;
            unsigned from = ((unsigned(high) & 0xf0u) << 4) | low;
            from = from > 4078 ? from - 4078 : from + 18;
            for (unsigned i = 0; i < length; ++i) {
                const char byte = window[(from + i) & 4095];
                window[(written + i) & 4095] = byte;
                out.push_back(byte);
            }
            written += length;
        }
    }
    return QByteArray(out.data(), qsizetype(out.size()));
}

// Streams of what only the picture needs (styles, colours, fonts, embedded data, geometry, text
// formats, connection points, controls): never expanded, as they are most of a drawing's bytes.
bool onlyForThePicture(quint32 type) {
    static constexpr quint32 kTypes[] = {0x0c, 0x0d, 0x16, 0x18, 0x1a, 0x1f, 0x64, 0x66, 0x69, 0x6a,
                                         0x6b, 0x6c, 0x6e, 0x70, 0x71, 0x72, 0x76, 0xd7, 0xd8};
    return std::ranges::find(kTypes, type) != std::end(kTypes);
}

// The strings of a chunk's formula blocks after its fixed cells, by cell index: each block is its length,
// a kind, the cell's index and, for a string, its UTF-16 characters counted in a byte.
QHash<int, QString> stringCells(Bytes& in, qsizetype from) {
    QHash<int, QString> cells;
    in.seek(in.pos() + from);
    while (in.remaining() >= 6 && cells.size() < ContentLimits::kRowsPerSection) {
        const qsizetype begin = in.pos();
        const quint32 length = in.u32();
        if (length < 6 || length > quint32(in.remaining() + 4)) {
            break;
        }
        const quint8 kind = in.u8();
        const quint8 cell = in.u8();
        if (kind == 2 && in.u8() == 0x60) {
            const quint8 count = in.u8();
            cells.insert(cell, in.utf16(count));
        }
        in.seek(begin + qsizetype(length));
    }
    return cells;
}

struct ChunkHeader {
    quint32 type = 0;
    quint32 id = 0;
    quint32 dataLength = 0;
    unsigned level = 0;
    qsizetype trailer = 0;
};

// A chunk's header, and how many bytes follow its data: Visio 2003 ends some chunks with a list
// trailer and a separator word, by rules known only from the chunks themselves.
bool readChunkHeader(Bytes& in, ChunkHeader& header) {
    while (!in.atEnd() && in.u8() == 0) {
    }
    if (!in.ok() || in.atEnd()) {
        return false;
    }
    in.skip(-1);
    header.type = in.u32();
    header.id = in.u32();
    const quint32 list = in.u32();
    header.dataLength = in.u32();
    header.level = in.u16();
    const quint8 unknown = in.u8();
    if (!in.ok()) {
        return false;
    }
    static constexpr quint32 kListTrailer[] = {0x71, 0x70, 0x6b, 0x6a, 0x69, 0x66, 0x65, 0x2c};
    static constexpr quint32 kWordTrailer[] = {0x64, 0x65, 0x66, 0x69, 0x6a, 0x6b, 0x6f,
                                               0x71, 0x92, 0xa9, 0xb4, 0xb6, 0xb9, 0xc7};
    static constexpr quint32 kNoTrailer[] = {0x1f, 0xc9, 0x2d, 0xd1};
    const auto listed = [&](const auto& types) {
        return std::ranges::find(types, header.type) != std::end(types);
    };
    header.trailer = 0;
    if (list != 0 || listed(kListTrailer)) {
        header.trailer += 8;
    }
    if (list != 0 || (header.level == 2 && unknown == 0x55) ||
        (header.level == 2 && unknown == 0x54 && header.type == 0xaa) ||
        (header.level == 3 && unknown != 0x50 && unknown != 0x54)) {
        header.trailer += 4;
    }
    if (listed(kWordTrailer) && header.trailer != 12 && header.trailer != 4) {
        header.trailer += 4;
    }
    if (listed(kNoTrailer)) {
        header.trailer = 0;
    }
    return true;
}

QString number(double value) {
    return std::isfinite(value) ? QString::number(value, 'g', 17) : QString();
}

// A page or master while its streams are walked: its shapes in file order with their groups' IDs,
// nested when the page ends.
// A cell whose string is one of its shape's names, numbered; the names come after the cells.
struct NameReference {
    int shape = -1; // as PageBuild::shapes numbers it, -1 for the page sheet
    QString section;
    size_t row = 0;
    QString cell;
    quint32 name = 0;
};

struct PageBuild {
    PageSheet page;
    bool master = false;
    std::vector<ShapeSheet> shapes;
    std::vector<quint32> parents;
    QHash<int, QHash<quint32, QString>> localNames; // by shape, as NameReference numbers it
    std::vector<NameReference> references;
};

// A string's number in a cell: these mark a string held in the cell's formula, or none.
constexpr quint32 kStringInFormula = 0xfffffffdu;
bool namesAString(quint32 id) {
    return id < 0x80000000u;
}

class Walk {
public:
    explicit Walk(const QByteArray& file) : m_file(file) {}

    bool run() {
        Bytes in(m_file);
        if (m_file.size() < 0x36) {
            return false;
        }
        in.seek(0x1a);
        if (in.u8() != kDrawingVersion) {
            return false;
        }
        in.seek(0x24);
        const Pointer trailer = readPointer(in);
        if (!in.ok()) {
            return false;
        }
        const QByteArray stream = streamAt(trailer);
        if (stream.isEmpty()) {
            return false;
        }
        streams(stream, (trailer.format & 2) ? 4 : 0, 0, 0);
        return true;
    }

    DrawingSheets sheets;

private:
    QByteArray streamAt(const Pointer& pointer) {
        if (pointer.offset >= quint64(m_file.size()) || m_expanded >= ContentLimits::kLargestPart) {
            return {};
        }
        const qsizetype length = std::min<qsizetype>(pointer.length, m_file.size() - pointer.offset);
        QByteArray data = (pointer.format & 2)
                              ? expand(m_file.constData() + pointer.offset, length,
                                       ContentLimits::kLargestPart - m_expanded)
                              : QByteArray::fromRawData(m_file.constData() + pointer.offset, length);
        m_expanded += data.size();
        return data;
    }

    // A list of pointers to streams: name lists and their indices first, as pages and masters are
    // named by them, then the rest in the order the list gives.
    void streams(const QByteArray& stream, qsizetype shift, unsigned level, int depth) {
        Bytes in(stream);
        in.seek(shift);
        const quint32 offset = in.u32();
        in.seek(qsizetype(offset) + shift - 4);
        quint32 orderSize = in.u32();
        const qint32 count = qint32(in.u32());
        in.skip(4);
        if (!in.ok() || count <= 0) {
            return;
        }
        const qsizetype pointers =
            std::min<qsizetype>({count, in.remaining() / kPointerSize, kPointersPerList});
        std::vector<std::pair<quint32, Pointer>> names, others;
        for (qsizetype i = 0; i < pointers; ++i) {
            const Pointer pointer = readPointer(in);
            if (pointer.type == 0) {
                continue;
            }
            const bool naming =
                pointer.type == kNameList2 || pointer.type == kNameIndex || pointer.type == kNameIndex123;
            (naming ? names : others).emplace_back(quint32(i), pointer);
        }
        std::vector<quint32> order;
        if (orderSize > 1) {
            orderSize = quint32(std::min<qsizetype>(orderSize, in.remaining() / 4));
            for (quint32 i = 0; i < orderSize; ++i) {
                order.push_back(in.u32());
            }
        }
        for (const auto& [index, pointer] : names) {
            this->stream(pointer, index, level + 1, depth + 1);
        }
        // Each pointer is walked once, in the list's order and then the rest in theirs.
        QHash<quint32, size_t> position;
        for (size_t i = 0; i < others.size(); ++i) {
            position.insert(others[i].first, i);
        }
        std::vector<bool> walked(others.size(), false);
        for (const quint32 wanted : order) {
            const auto found = position.constFind(wanted);
            if (found != position.cend() && !walked[*found]) {
                walked[*found] = true;
                this->stream(others[*found].second, wanted, level + 1, depth + 1);
            }
        }
        for (size_t i = 0; i < others.size(); ++i) {
            if (!walked[i]) {
                this->stream(others[i].second, others[i].first, level + 1, depth + 1);
            }
        }
    }

    void stream(const Pointer& pointer, quint32 index, unsigned level, int depth) {
        if (depth > kStreamDepth || onlyForThePicture(pointer.type) || ++m_streams > kStreams) {
            return;
        }
        const QByteArray data = streamAt(pointer);
        if (data.isEmpty()) {
            return;
        }
        const qsizetype shift = (pointer.format & 2) ? 4 : 0;
        const int savedShape = m_shape;
        const quint32 savedStreamShape = m_streamShape;
        bool started = false;
        if ((pointer.type == kPage || pointer.type == kStencilPage) &&
            m_builds.size() < size_t(ContentLimits::kDepth)) {
            PageBuild build;
            build.master = pointer.type == kStencilPage;
            build.page.id = index;
            build.page.name = m_namesAtLevel.value(level + 1).value(index);
            build.page.background = !build.master && !(pointer.format & 1);
            m_builds.push_back(std::move(build));
            m_shape = -1;
            started = true;
        } else if (pointer.type == kShapeGroup || pointer.type == kShapeShape ||
                   pointer.type == kShapeForeign) {
            m_streamShape = index;
        }
        const int kind = pointer.format >> 4;
        if (kind == 0x0 || kind == 0x4 || kind == 0x5) {
            ChunkHeader header;
            header.type = pointer.type;
            header.id = index;
            header.level = level + 1;
            header.dataLength = quint32(std::max<qsizetype>(0, data.size() - shift));
            Bytes in(data, shift);
            chunk(header, in);
            if (kind == 0x5 && pointer.type != kColours && !m_open.contains(pointer.offset)) {
                m_open.insert(pointer.offset);
                streams(data, shift, level + 1, depth);
                m_open.remove(pointer.offset);
            }
        } else if (kind == 0xd || kind == 0xc || kind == 0x8) {
            chunks(data, level + 1);
        }
        if (started) {
            finish();
        }
        m_shape = savedShape;
        m_streamShape = savedStreamShape;
    }

    void chunks(const QByteArray& data, unsigned level) {
        Bytes in(data);
        ChunkHeader header;
        while (!in.atEnd() && readChunkHeader(in, header)) {
            header.level += level;
            const qsizetype begin = in.pos();
            const qsizetype end = begin + qsizetype(header.dataLength) + header.trailer;
            Bytes body(data, begin, begin + qsizetype(header.dataLength));
            chunk(header, body);
            if (end > data.size()) {
                return;
            }
            in.seek(end);
        }
    }

    ShapeSheet* sheet() {
        if (m_builds.empty()) {
            return nullptr;
        }
        PageBuild& build = m_builds.back();
        return m_shape < 0 ? &build.page.sheet : &build.shapes[size_t(m_shape)];
    }

    void chunk(const ChunkHeader& header, Bytes& in) {
        switch (header.type) {
        case kShapeGroup:
        case kShapeShape:
        case kShapeForeign:
            startShape(header, in);
            break;
        case kPageSheet:
            m_shape = -1;
            m_rowNames.clear();
            break;
        case kPage:
            if (!m_builds.empty()) {
                in.skip(8);
                const quint32 back = in.u32();
                if (in.ok() && back != kNone) {
                    m_builds.back().page.backPage = back;
                    m_builds.back().page.hasBackPage = true;
                }
            }
            break;
        case kXForm:
            if (ShapeSheet* target = sheet()) {
                static const QString kCells[] = {QStringLiteral("PinX"),    QStringLiteral("PinY"),
                                                 QStringLiteral("Width"),   QStringLiteral("Height"),
                                                 QStringLiteral("LocPinX"), QStringLiteral("LocPinY"),
                                                 QStringLiteral("Angle")};
                QString values[std::size(kCells)];
                for (QString& value : values) {
                    in.skip(1);
                    value = number(in.f64());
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
                double values[6] = {};
                for (double& value : values) {
                    in.skip(1);
                    value = in.f64();
                }
                if (in.ok()) {
                    QHash<QString, SheetCell>& cells = m_builds.back().page.sheet.cells;
                    cells.insert(QStringLiteral("PageWidth"), SheetCell{number(values[0]), {}});
                    cells.insert(QStringLiteral("PageHeight"), SheetCell{number(values[1]), {}});
                    cells.insert(QStringLiteral("PageScale"), SheetCell{number(values[4]), {}});
                    cells.insert(QStringLiteral("DrawingScale"), SheetCell{number(values[5]), {}});
                }
            }
            break;
        case kText:
            if (ShapeSheet* target = sheet(); target && m_shape >= 0) {
                in.skip(8);
                QString text = in.utf16(in.remaining() / 2);
                while (text.endsWith(QChar(0))) {
                    text.chop(1);
                }
                target->text = text;
                target->hasText = true;
            }
            break;
        case kLayerMembership:
            if (ShapeSheet* target = sheet()) {
                in.skip(13);
                const quint8 length = in.u8();
                const QString members = in.utf16(length);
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
                QHash<quint32, QString>& names = m_builds.back().localNames[m_shape];
                if (names.size() < ContentLimits::kRowsPerSection) {
                    QString name = in.utf16(in.remaining() / 2);
                    while (name.endsWith(QChar(0))) {
                        name.chop(1);
                    }
                    names.insert(header.id, name);
                }
            }
            break;
        case kName2: {
            in.skip(4);
            const QString name = in.utf16(-1);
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

    void startShape(const ChunkHeader& header, Bytes& in) {
        if (m_builds.empty() || m_shapeCount >= ContentLimits::kShapes) {
            return;
        }
        in.skip(10);
        const quint32 parent = in.u32();
        in.skip(4);
        const quint32 master = in.u32();
        in.skip(4);
        const quint32 masterShape = in.u32();
        ShapeSheet shape;
        shape.id = header.id != kNone ? header.id : m_streamShape;
        if (in.ok() && master != kNone) {
            shape.master = master;
            shape.hasMaster = true;
            if (masterShape != kNone) {
                shape.masterShape = masterShape;
                shape.hasMasterShape = true;
            }
        }
        PageBuild& build = m_builds.back();
        m_rowNames.clear();
        build.shapes.push_back(std::move(shape));
        build.parents.push_back(in.ok() ? parent : 0);
        m_shape = int(build.shapes.size()) - 1;
        ++m_shapeCount;
    }

    // A layer of the page: its flags among the fixed cells, its name the string of its first cell.
    void readLayer(Bytes& in) {
        if (m_builds.empty()) {
            return;
        }
        std::vector<SheetRow>& rows = m_builds.back().page.sheet.sections[QStringLiteral("Layer")];
        const qsizetype begin = in.pos();
        in.skip(8 + 1 + 4 + 1);
        const quint8 visible = in.u8();
        const quint8 printable = in.u8();
        if (!in.ok() || rows.size() >= size_t(ContentLimits::kRowsPerSection)) {
            return;
        }
        constexpr qsizetype kFixedCells = 0x21;
        in.seek(begin);
        const QHash<int, QString> strings = stringCells(in, kFixedCells);
        SheetRow row;
        row.key = QString::number(rows.size());
        row.cells.insert(QStringLiteral("Name"), SheetCell{strings.value(0), {}});
        row.cells.insert(QStringLiteral("Visible"),
                         SheetCell{visible ? QStringLiteral("1") : QStringLiteral("0"), {}});
        row.cells.insert(QStringLiteral("Print"),
                         SheetCell{printable ? QStringLiteral("1") : QStringLiteral("0"), {}});
        rows.push_back(std::move(row));
    }

    // A new row of the current sheet's section, named as the last name index names its chunk.
    SheetRow* newRow(const QString& section, quint32 id, size_t* index) {
        ShapeSheet* target = sheet();
        if (!target) {
            return nullptr;
        }
        std::vector<SheetRow>& rows = target->sections[section];
        if (rows.size() >= size_t(ContentLimits::kRowsPerSection)) {
            return nullptr;
        }
        SheetRow row;
        row.key = m_rowNames.value(id, QString::number(id));
        rows.push_back(std::move(row));
        *index = rows.size() - 1;
        return &rows.back();
    }

    void refer(const QString& section, size_t row, const QString& cell, quint32 name) {
        m_builds.back().references.push_back(NameReference{m_shape, section, row, cell, name});
    }

    // A shape data row: its value a number or a string's number, the numbers of its prompt, label,
    // format and sort key, its type and whether it is hidden; strings set by formula follow.
    void readProperty(const ChunkHeader& header, Bytes& in) {
        static const QString kSection = QStringLiteral("Property");
        const qsizetype begin = in.pos();
        const quint8 tag = in.u8();
        const quint32 valueName = tag == 0xe8 ? in.u32() : kNone;
        in.seek(begin + 1);
        const double numeric = in.f64();
        in.skip(4);
        const quint32 labelName = in.u32();
        in.skip(8);
        const quint8 type = in.u8();
        in.skip(1);
        const quint8 invisible = in.u8();
        size_t index = 0;
        SheetRow* row = in.ok() ? newRow(kSection, header.id, &index) : nullptr;
        if (!row) {
            return;
        }
        constexpr qsizetype kFixedCells = 0x24;
        in.seek(begin);
        const QHash<int, QString> strings = stringCells(in, kFixedCells);
        const auto set = [&](const QString& cell, const QString& value) {
            row->cells.insert(cell, SheetCell{value, {}});
        };
        if (tag == 0x20) {
            set(QStringLiteral("Value"), type == 0 ? QString() : number(numeric));
        } else if (strings.contains(0) || valueName == kStringInFormula) {
            set(QStringLiteral("Value"), strings.value(0));
        } else if (namesAString(valueName)) {
            refer(kSection, index, QStringLiteral("Value"), valueName);
        }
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
    void readHyperlink(const ChunkHeader& header, Bytes& in) {
        static const QString kSection = QStringLiteral("Hyperlink");
        static const QString kCells[] = {QStringLiteral("Description"), QStringLiteral("Address"),
                                         QStringLiteral("SubAddress")};
        const qsizetype begin = in.pos();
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
        const QHash<int, QString> strings = stringCells(in, kFixedCells);
        for (size_t cell = 0; cell < std::size(kCells); ++cell) {
            if (strings.contains(int(cell))) {
                row->cells.insert(kCells[cell], SheetCell{strings.value(int(cell)), {}});
            } else if (namesAString(names[cell])) {
                refer(kSection, index, kCells[cell], names[cell]);
            }
        }
    }

    void readNameIndex(const ChunkHeader& header, Bytes& in) {
        constexpr qsizetype kRecord = 13;
        const qsizetype records = std::min<qsizetype>(in.u32(), in.remaining() / kRecord);
        QHash<quint32, QString>& names = m_namesAtLevel[header.level];
        m_rowNames.clear();
        for (qsizetype i = 0; i < records && names.size() < ContentLimits::kPages * 2; ++i) {
            const quint32 nameId = in.u32();
            in.skip(4);
            const quint32 element = in.u32();
            in.skip(1);
            if (const auto found = m_names.constFind(nameId); found != m_names.cend()) {
                names.insert(element, *found);
                m_rowNames.insert(element, *found);
            }
        }
    }

    // Shapes under their groups, by the group ID each names; a shape naming no shape of the page stays
    // at the page's top, and a ring of groups naming each other is dropped.
    void finish() {
        PageBuild build = std::move(m_builds.back());
        m_builds.pop_back();
        for (const NameReference& reference : build.references) {
            ShapeSheet& owner =
                reference.shape < 0 ? build.page.sheet : build.shapes[size_t(reference.shape)];
            std::vector<SheetRow>& rows = owner.sections[reference.section];
            if (reference.row < rows.size()) {
                rows[reference.row].cells.insert(
                    reference.cell,
                    SheetCell{build.localNames.value(reference.shape).value(reference.name), {}});
            }
        }
        QHash<quint32, size_t> byId;
        for (size_t i = 0; i < build.shapes.size(); ++i) {
            byId.insert(build.shapes[i].id, i);
        }
        std::vector<std::vector<size_t>> members(build.shapes.size());
        std::vector<size_t> top;
        for (size_t i = 0; i < build.shapes.size(); ++i) {
            const auto group = byId.constFind(build.parents[i]);
            if (build.parents[i] != 0 && group != byId.cend() && *group != i) {
                members[*group].push_back(i);
            } else {
                top.push_back(i);
            }
        }
        const auto nest = [&](const auto& self, size_t index, int depth) -> ShapeSheet {
            ShapeSheet shape = std::move(build.shapes[index]);
            if (depth < ContentLimits::kDepth) {
                for (size_t member : members[index]) {
                    shape.children.push_back(self(self, member, depth + 1));
                }
            }
            return shape;
        };
        for (size_t index : top) {
            build.page.shapes.push_back(nest(nest, index, 0));
        }
        std::vector<PageSheet>& list = build.master ? sheets.masters : sheets.pages;
        if (list.size() < size_t(ContentLimits::kPages)) {
            list.push_back(std::move(build.page));
        }
    }

    const QByteArray& m_file;
    qsizetype m_expanded = 0;
    int m_streams = 0;
    int m_shapeCount = 0;
    QSet<quint32> m_open;
    QHash<quint32, QString> m_names;
    QHash<unsigned, QHash<quint32, QString>> m_namesAtLevel;
    QHash<quint32, QString> m_rowNames; // the rows of the next section, by chunk ID
    std::vector<PageBuild> m_builds;
    int m_shape = -1;              // index into the current page's shapes, -1 for its page sheet
    quint32 m_streamShape = kNone; // the shape whose stream is walked, for chunks of no ID
};

} // namespace

std::optional<DrawingSheets> readDocumentStream(const QByteArray& stream) {
    Walk walk(stream);
    if (!walk.run()) {
        return std::nullopt;
    }
    return std::move(walk.sheets);
}

std::optional<DrawingSheets> read(librevenge::RVNGInputStream& file) {
    if (file.seek(0, librevenge::RVNG_SEEK_SET) != 0 || !file.isStructured()) {
        return std::nullopt;
    }
    const std::unique_ptr<librevenge::RVNGInputStream> document(file.getSubStreamByName("VisioDocument"));
    file.seek(0, librevenge::RVNG_SEEK_SET);
    if (!document) {
        return std::nullopt;
    }
    QByteArray bytes;
    while (!document->isEnd() && bytes.size() < ContentLimits::kLargestPart) {
        unsigned long got = 0;
        const unsigned char* data = document->read(64 * 1024, got);
        if (!data || got == 0) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(data), qsizetype(got));
    }
    return readDocumentStream(bytes);
}

} // namespace VsdSheets

} // namespace DrawingViewer
