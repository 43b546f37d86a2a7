#pragma once
// The walk of a binary drawing's "VisioDocument" stream: its trailer, the pointer lists it leads to
// and the streams they point at, expanded and cut into chunks, each handed to a sheet builder.

#include "control/import/VsdChunks.h"
#include "control/import/VsdFormat.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <vector>

namespace DrawingViewer {

namespace VsdSheets {

class SheetBuilder;

class StreamWalk {
public:
    StreamWalk(const QByteArray& file, const Format& format, SheetBuilder& builder)
        : m_file(file), m_format(format), m_builder(builder) {}

    // False when the stream holds no list of streams to walk.
    bool run();

private:
    QByteArray streamAt(const Pointer& pointer);
    void streams(const QByteArray& stream, quint32 type, qsizetype shift, unsigned level, int depth);
    void stream(const Pointer& pointer, quint32 index, unsigned level, int depth,
                const QString* name = nullptr);
    void usedMasters();
    void chunks(const QByteArray& data, unsigned level);
    void records(const QByteArray& data, const ChunkHeader& list, qsizetype begin);

    const QByteArray& m_file;
    Format m_format;
    SheetBuilder& m_builder;
    qsizetype m_expanded = 0;
    int m_streams = 0;
    QSet<quint32> m_open;
    // A master is walked only when a shape is an instance of it: most of a stencil's are not.
    struct Master {
        Pointer pointer;
        quint32 index = 0;
        unsigned level = 0;
        int depth = 0;
        QString name;
        bool walked = false;
    };
    std::vector<Master> m_masters;
    bool m_walkingMasters = false;
};

} // namespace VsdSheets

} // namespace DrawingViewer
