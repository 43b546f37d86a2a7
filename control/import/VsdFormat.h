#pragma once
// How one version of the binary format writes what the content reader reads. Visio 2003 to 2010
// numbers with 32 bits and writes UTF-16; Visio 2000 numbers the same way but writes 8-bit text
// and ends other chunks with a trailer; Visio 5 numbers with 16 bits, keeps a pointer list's count at
// a place its stream's type fixes, writes smaller chunk headers and holds its names as records.

#include "control/import/VsdChunks.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <optional>
#include <utility>

namespace DrawingViewer {

namespace VsdSheets {

// The strings a chunk's formula blocks set, by cell index; a later block of a cell wins. A row has a
// few, so they are kept in place rather than hashed.
struct StringCells {
    QVarLengthArray<std::pair<int, QString>, 8> cells;

    bool contains(int cell) const { return find(cell) != nullptr; }
    QString value(int cell) const {
        const QString* found = find(cell);
        return found ? *found : QString();
    }

private:
    const QString* find(int cell) const {
        for (auto at = cells.crbegin(); at != cells.crend(); ++at) {
            if (at->first == cell) {
                return &at->second;
            }
        }
        return nullptr;
    }
};

class Format {
public:
    // The format of a "VisioDocument" stream, by the version byte in its header; nothing for a
    // version read here neither.
    static std::optional<Format> of(const QByteArray& stream);

    int version() const { return m_version; }
    bool wideText() const { return m_version >= 11; }
    bool shortNumbers() const { return m_version <= 5; }

    Pointer readPointer(Bytes& in) const;
    qsizetype pointerSize() const { return shortNumbers() ? 16 : 18; }
    // How many pointers the list of a stream of that type holds, and how many entries the order
    // of their walk that follows them has (none in Visio 5); the reader is left at the first pointer.
    qint32 readPointerCount(Bytes& in, quint32 streamType, qsizetype shift, quint32* orderSize) const;
    // A chunk's header, and how many bytes follow its data; false where no chunk starts.
    bool readChunkHeader(Bytes& in, ChunkHeader& header) const;

    // Whether chunks of this type hold further chunks as records (Visio 5's lists of names, of the
    // cells of a sheet and of layers).
    bool holdsRecords(quint32 type) const;

    // An ID or a string's number: 16 bits widened with their sign (so -1 stays none), or 32.
    quint32 number(Bytes& in) const;
    // `count` characters, or up to the first zero when `count` is -1; capped.
    QString text(Bytes& in, qsizetype count) const;
    // The strings of a chunk's formula blocks after its fixed cells, by cell index: each block is its
    // length, a kind, the cell's index and, for a string, its characters counted in a byte.
    StringCells stringCells(Bytes& in, qsizetype from) const;

private:
    explicit Format(int version) : m_version(version) {}

    int m_version;
};

// 8-bit text as Visio writes it, in the Windows code page of Western Europe.
QString ansiText(const char* data, qsizetype size);

} // namespace VsdSheets

} // namespace DrawingViewer
