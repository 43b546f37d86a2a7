/*
 * Wraps a librevenge package stream so that libvisio receives small generated streams for picture
 * parts. The constructor reads each relationships part once, through the budget, collects their
 * image targets into m_pictureParts and rewinds the package. The two getSubStream methods then
 * normalise each requested name with partPath and compare it with that set. Every other call goes
 * to the package unchanged.
 */
#include "control/import/PictureStandInStream.h"

#include "control/import/PictureStandIn.h"
#include "control/metafile/ReadBudget.h"

#include <QDir>
#include <QXmlStreamReader>

namespace DrawingViewer {

namespace {

const QString kRelationshipsFolder = QStringLiteral("_rels/");
const QString kRelationshipsSuffix = QStringLiteral(".rels");

// A part's path as the package lists it: no leading slash, no "." or ".." steps.
QString partPath(const QString& path) {
    QString clean = QDir::cleanPath(path);
    // cleanPath keeps the leading slash of an absolute target; stripping it matches the names the
    // package lists.
    while (clean.startsWith(u'/')) {
        clean.remove(0, 1);
    }
    return clean;
}

// The image parts one relationships part names; `folder` is the folder of the part they belong to.
void addImageTargets(const QByteArray& relationships, const QString& folder, QSet<QString>& parts) {
    QXmlStreamReader xml(relationships);
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"Relationship" ||
            !xml.attributes().value(QStringLiteral("Type")).endsWith(u"/image") ||
            xml.attributes().value(QStringLiteral("TargetMode")) == u"External") {
            continue;
        }
        const QString target = xml.attributes().value(QStringLiteral("Target")).toString();
        // A target starting with / is taken from the package root, and any other from the owning
        // part's folder: visio/pages/ with ../media/image1.png gives visio/media/image1.png.
        const QString path = partPath(target.startsWith(u'/') ? target : folder + target);
        // A path that still starts with .. leaves the package, so it is dropped.
        if (!path.isEmpty() && !path.startsWith(u"..")) {
            parts.insert(path);
        }
    }
}

// Whoever asked for a part owns the stream it is given, as librevenge's streams have it.
librevenge::RVNGInputStream* standInFor(const QString& part) {
    const QByteArray bytes = PictureStandIn::standInFor(part);
    return new librevenge::RVNGStringStream(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                            unsigned(bytes.size()));
}

} // namespace

PictureStandInStream::PictureStandInStream(librevenge::RVNGInputStream& package, ReadBudget& budget)
    : m_package(package) {
    if (!m_package.isStructured()) {
        return;
    }
    const unsigned count = m_package.subStreamCount();
    for (unsigned i = 0; i < count; ++i) {
        const char* entry = m_package.subStreamName(i);
        const QString name = entry ? QString::fromUtf8(entry) : QString();
        // "visio/pages/_rels/page1.xml.rels" belongs to "visio/pages/page1.xml".
        const qsizetype folder = name.lastIndexOf(kRelationshipsFolder);
        // A name with a further slash after _rels/ is skipped, since it is not the relationships
        // of a part in that folder.
        if (folder < 0 || !name.endsWith(kRelationshipsSuffix) ||
            name.indexOf(u'/', folder + kRelationshipsFolder.size()) >= 0) {
            continue;
        }
        if (const std::optional<QByteArray> relationships = budget.partOf(m_package, entry)) {
            addImageTargets(*relationships, name.left(folder), m_pictureParts);
        }
    }
    // Rewinds the package after the reads above so that the next reader finds it at offset 0.
    m_package.seek(0, librevenge::RVNG_SEEK_SET);
}

librevenge::RVNGInputStream* PictureStandInStream::getSubStreamByName(const char* name) {
    if (name && !m_pictureParts.isEmpty()) {
        const QString part = partPath(QString::fromUtf8(name));
        if (m_pictureParts.contains(part)) {
            return standInFor(part);
        }
    }
    return m_package.getSubStreamByName(name);
}

librevenge::RVNGInputStream* PictureStandInStream::getSubStreamById(unsigned id) {
    // The id is turned into a name first, so a picture part is caught whether libvisio asks for it
    // by name or by id.
    if (const char* name = m_package.subStreamName(id); name && m_pictureParts.contains(partPath(name))) {
        return standInFor(partPath(name));
    }
    return m_package.getSubStreamById(id);
}

} // namespace DrawingViewer
