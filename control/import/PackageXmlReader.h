#pragma once
// A package part's XML read element by element through libxml2's reader, which reads a drawing's
// large parts several times faster than QXmlStreamReader: no document type, no entity expanded, no
// network. Its calls follow QXmlStreamReader's where the two meet.

#include <QByteArray>
#include <QString>

struct _xmlTextReader;

namespace DrawingViewer {

class PackageXmlReader {
public:
    explicit PackageXmlReader(const QByteArray& xml);
    ~PackageXmlReader();
    PackageXmlReader(const PackageXmlReader&) = delete;
    PackageXmlReader& operator=(const PackageXmlReader&) = delete;

    // On to the next start of an element anywhere; false at the end, or where the part is malformed
    // or declares a document type or an entity.
    bool readNextElement();
    // Within the element the reader stands on: on to its next child; false at its end.
    bool readNextStartElement();
    // Past the end of the element the reader stands on.
    void skipCurrentElement();

    QString name() const;                      // the element's name without its prefix
    QString attribute(const char* name) const; // by qualified name; empty when missing
    bool hasError() const { return m_failed; }

private:
    bool read(); // one node on; false at the end or on an error
    int nodeType() const;

    _xmlTextReader* m_reader = nullptr;
    QByteArray m_xml; // the reader reads from it in place
    bool m_atEmptyElement = false;
    bool m_failed = false;
};

} // namespace DrawingViewer
