#pragma once
// The sheets of a binary drawing built from its chunks as the stream walk hands them over: pages and
// masters, shapes and their transforms, layers, shape data, hyperlinks and the names they use.

#include "control/import/ShapeSheet.h"
#include "control/import/VsdChunks.h"
#include "control/import/VsdFormat.h"
#include "control/import/VsdPageBuild.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

namespace DrawingViewer {

namespace VsdSheets {

class SheetBuilder {
public:
    explicit SheetBuilder(const Format& format) : m_format(format) {}

    // What a stream changes of the builder's place, put back when the stream has been walked.
    struct StreamScope {
        int shape = -1;
        quint32 streamShape = kNone;
        bool startedPage = false;
    };

    // A stream begins: a page's or master's starts that page, a shape's names the shape its
    // chunks of no ID belong to. `level` is the stream's pointer list's; `name` names a page whose
    // stream is walked after the names of its level have gone.
    StreamScope enterStream(const Pointer& pointer, quint32 index, unsigned level,
                            const QString* name = nullptr);
    // The name the last name index of the level gives the page or master of that index.
    QString pageName(quint32 index, unsigned level) const;
    // Whether a shape read so far is an instance of the master of that ID.
    bool usesMaster(quint32 master) const { return m_usedMasters.contains(master); }
    // The stream has been walked: a page it started is finished.
    void leaveStream(const StreamScope& scope);
    void chunk(const ChunkHeader& header, Bytes& in);
    // Whether chunk() reads chunks of this type; a stream of one chunk of another is left packed.
    bool reads(quint32 type) const;

    DrawingSheets sheets;

private:
    ShapeSheet* sheet();
    void startShape(const ChunkHeader& header, Bytes& in);
    void readLayer(Bytes& in);
    SheetRow* newRow(const QString& section, quint32 id, size_t* index);
    void refer(const QString& section, size_t row, const QString& cell, quint32 name);
    void readProperty(const ChunkHeader& header, Bytes& in);
    void readHyperlink(const ChunkHeader& header, Bytes& in);
    void readNameIndex(const ChunkHeader& header, Bytes& in);
    void finishPage();

    Format m_format;
    int m_shapeCount = 0;
    QHash<quint32, QString> m_names;
    QHash<unsigned, QHash<quint32, QString>> m_namesAtLevel;
    QHash<quint32, QString> m_rowNames; // the rows of the next section, by chunk ID
    QSet<quint32> m_usedMasters;
    std::vector<PageBuild> m_builds;
    int m_shape = -1;              // index into the current page's shapes, -1 for its page sheet
    quint32 m_streamShape = kNone; // the shape whose stream is walked, for chunks of no ID
};

} // namespace VsdSheets

} // namespace DrawingViewer
