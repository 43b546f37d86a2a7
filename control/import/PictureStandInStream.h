#pragma once
// The package as libvisio reads it, with each picture part (a part some relationship names as an
// image) handed over as its PictureStandIn; every other part, and any stream that is no package,
// passes through untouched. The stand-in keeps libvisio from copying a large picture in small reads.

#include <QSet>
#include <QString>
#include <librevenge-stream/librevenge-stream.h>

namespace DrawingViewer {

class ReadBudget;

class PictureStandInStream : public librevenge::RVNGInputStream {
public:
    // Reads the relationships of `package`, which outlives this stream, from the import's `budget`.
    PictureStandInStream(librevenge::RVNGInputStream& package, ReadBudget& budget);

    // The picture parts by their paths in the package, as the relationships name them.
    const QSet<QString>& pictureParts() const { return m_pictureParts; }

    bool isStructured() override { return m_package.isStructured(); }
    unsigned subStreamCount() override { return m_package.subStreamCount(); }
    const char* subStreamName(unsigned id) override { return m_package.subStreamName(id); }
    bool existsSubStream(const char* name) override { return m_package.existsSubStream(name); }
    librevenge::RVNGInputStream* getSubStreamByName(const char* name) override;
    librevenge::RVNGInputStream* getSubStreamById(unsigned id) override;

    const unsigned char* read(unsigned long numBytes, unsigned long& numBytesRead) override {
        return m_package.read(numBytes, numBytesRead);
    }
    int seek(long offset, librevenge::RVNG_SEEK_TYPE seekType) override {
        return m_package.seek(offset, seekType);
    }
    long tell() override { return m_package.tell(); }
    bool isEnd() override { return m_package.isEnd(); }

private:
    librevenge::RVNGInputStream& m_package;
    QSet<QString> m_pictureParts;
};

} // namespace DrawingViewer
