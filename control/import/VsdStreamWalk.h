#pragma once
// The walk of a binary drawing's "VisioDocument" stream: its trailer, the pointer lists it leads to
// and the streams they point at, expanded and cut into chunks, each handed to a sheet builder.

#include "control/import/VsdChunks.h"

#include <QByteArray>
#include <QSet>

namespace DrawingViewer {

namespace VsdSheets {

class SheetBuilder;

class StreamWalk {
public:
    StreamWalk(const QByteArray& file, SheetBuilder& builder) : m_file(file), m_builder(builder) {}

    // False when the stream is no drawing of the version read here.
    bool run();

private:
    QByteArray streamAt(const Pointer& pointer);
    void streams(const QByteArray& stream, qsizetype shift, unsigned level, int depth);
    void stream(const Pointer& pointer, quint32 index, unsigned level, int depth);
    void chunks(const QByteArray& data, unsigned level);

    const QByteArray& m_file;
    SheetBuilder& m_builder;
    qsizetype m_expanded = 0;
    int m_streams = 0;
    QSet<quint32> m_open;
};

} // namespace VsdSheets

} // namespace DrawingViewer
