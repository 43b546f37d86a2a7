#include "control/import/VsdStreamWalk.h"

#include "control/import/ContentLimits.h"
#include "control/import/VsdSheetBuilder.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace DrawingViewer {

namespace VsdSheets {

namespace {

constexpr int kStreamDepth = 32;
constexpr int kStreams = 1'000'000;
constexpr int kPointersPerList = 1'000'000;

// Streams of what only the picture needs (styles, colours, fonts, embedded data, geometry, text
// formats, connection points, controls): never expanded, as they are most of a drawing's bytes.
bool onlyForThePicture(quint32 type) {
    static constexpr quint32 kTypes[] = {0x0c, 0x0d, 0x16, 0x18, 0x1a, 0x1f, 0x64, 0x66, 0x69, 0x6a,
                                         0x6b, 0x6c, 0x6e, 0x70, 0x71, 0x72, 0x76, 0xd7, 0xd8};
    return std::ranges::find(kTypes, type) != std::end(kTypes);
}

} // namespace

bool StreamWalk::run() {
    Bytes in(m_file);
    in.seek(0x24);
    const Pointer trailer = m_format.readPointer(in);
    if (!in.ok()) {
        return false;
    }
    const QByteArray stream = streamAt(trailer);
    if (stream.isEmpty()) {
        return false;
    }
    streams(stream, kTrailerStream, (trailer.format & 2) ? 4 : 0, 0, 0);
    usedMasters();
    return true;
}

// The masters the shapes read are instances of, and those their shapes are instances of in turn.
void StreamWalk::usedMasters() {
    m_walkingMasters = true;
    for (bool more = true; more;) {
        more = false;
        for (Master& master : m_masters) {
            if (!master.walked && m_builder.usesMaster(master.index)) {
                master.walked = true;
                more = true;
                stream(master.pointer, master.index, master.level, master.depth, &master.name);
            }
        }
    }
}

QByteArray StreamWalk::streamAt(const Pointer& pointer) {
    if (pointer.offset >= quint64(m_file.size()) || m_expanded >= ContentLimits::kLargestPart) {
        return {};
    }
    const qsizetype length = std::min<qsizetype>(pointer.length, m_file.size() - pointer.offset);
    QByteArray data =
        (pointer.format & 2)
            ? expand(m_file.constData() + pointer.offset, length, ContentLimits::kLargestPart - m_expanded)
            : QByteArray::fromRawData(m_file.constData() + pointer.offset, length);
    m_expanded += data.size();
    return data;
}

// A list of pointers to streams: name lists and their indices first, as pages and masters are
// named by them, then the rest in the order the list gives.
void StreamWalk::streams(const QByteArray& stream, quint32 type, qsizetype shift, unsigned level, int depth) {
    Bytes in(stream);
    quint32 orderSize = 0;
    const qint32 count = m_format.readPointerCount(in, type, shift, &orderSize);
    if (!in.ok() || count <= 0) {
        return;
    }
    const qsizetype pointers =
        std::min<qsizetype>({count, in.remaining() / m_format.pointerSize(), kPointersPerList});
    std::vector<std::pair<quint32, Pointer>> names, others;
    for (qsizetype i = 0; i < pointers; ++i) {
        const Pointer pointer = m_format.readPointer(in);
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

void StreamWalk::stream(const Pointer& pointer, quint32 index, unsigned level, int depth,
                        const QString* name) {
    if (depth > kStreamDepth || onlyForThePicture(pointer.type) || ++m_streams > kStreams) {
        return;
    }
    if (pointer.type == kStencilPage && !m_walkingMasters) {
        if (m_masters.size() < size_t(ContentLimits::kPages)) {
            m_masters.push_back(Master{pointer, index, level, depth, m_builder.pageName(index, level)});
        }
        return;
    }
    // A stream is expanded only when it can hold what is read here: a chunk the builder reads, a
    // list of further streams, or chunks. Most of a drawing's small streams are none of these.
    const int kind = pointer.format >> 4;
    const bool blob = kind == 0x0 || kind == 0x4 || kind == 0x5;
    const bool list = kind == 0x5 && pointer.type != kColours;
    const bool chunked = kind == 0xd || kind == 0xc || kind == 0x8;
    if (!chunked && !list && !(blob && m_builder.reads(pointer.type))) {
        return;
    }
    const QByteArray data = streamAt(pointer);
    if (data.isEmpty()) {
        return;
    }
    const qsizetype shift = (pointer.format & 2) ? 4 : 0;
    const SheetBuilder::StreamScope scope = m_builder.enterStream(pointer, index, level, name);
    if (blob) {
        ChunkHeader header;
        header.type = pointer.type;
        header.id = index;
        header.level = level + 1;
        header.dataLength = quint32(std::max<qsizetype>(0, data.size() - shift));
        Bytes in(data, shift);
        m_builder.chunk(header, in);
        if (m_format.holdsRecords(pointer.type)) {
            records(data, header, shift);
        }
        if (list && !m_open.contains(pointer.offset)) {
            m_open.insert(pointer.offset);
            streams(data, pointer.type, shift, level + 1, depth);
            m_open.remove(pointer.offset);
        }
    } else if (chunked) {
        chunks(data, level + 1);
    }
    m_builder.leaveStream(scope);
}

void StreamWalk::chunks(const QByteArray& data, unsigned level) {
    Bytes in(data);
    ChunkHeader header;
    while (!in.atEnd() && m_format.readChunkHeader(in, header)) {
        header.level += level;
        const qsizetype begin = in.pos();
        const qsizetype end = begin + qsizetype(header.dataLength) + header.trailer;
        Bytes body(data, begin, begin + qsizetype(header.dataLength));
        m_builder.chunk(header, body);
        if (m_format.holdsRecords(header.type)) {
            records(data, header, begin);
        }
        if (end > data.size()) {
            return;
        }
        in.seek(end);
    }
}

// Visio 5 holds a list's chunks inside it as records: at its end a table of their types and
// offsets, counted in the last word but one. Each is numbered by its place in the list; a record
// holds no records itself.
void StreamWalk::records(const QByteArray& data, const ChunkHeader& list, qsizetype begin) {
    const qsizetype end = std::min<qsizetype>(data.size(), begin + qsizetype(list.dataLength));
    Bytes in(data, begin, end);
    in.seek(end - 4);
    const qsizetype count = in.u16();
    qsizetype lastOffset = in.u16();
    const qsizetype table = end - 4 * (count + 1);
    if (!in.ok() || table <= begin) {
        return;
    }
    lastOffset = std::min(lastOffset, table - begin);
    struct Record {
        qsizetype offset;
        ChunkHeader header;
    };
    std::vector<Record> found;
    in.seek(table);
    for (qsizetype i = 0; i < count && in.ok(); ++i) {
        ChunkHeader header;
        header.type = in.u16();
        const qsizetype offset = in.u16();
        const qsizetype start = (offset + 3) & ~qsizetype(3);
        if (start < lastOffset) {
            header.dataLength = quint32(lastOffset - start);
            header.level = list.level + 1;
            found.push_back(Record{start, header});
            lastOffset = offset;
        }
    }
    std::ranges::sort(found, {}, &Record::offset);
    quint32 number = 0;
    for (Record& record : found) {
        record.header.id = number++;
        Bytes body(data, begin + record.offset, begin + record.offset + qsizetype(record.header.dataLength));
        m_builder.chunk(record.header, body);
    }
}

} // namespace VsdSheets

} // namespace DrawingViewer
