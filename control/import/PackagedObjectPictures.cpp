#include "control/import/PackagedObjectPictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QXmlStreamReader>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace PackagedObjectPictures {

namespace {

constexpr qsizetype kLargestPart = 64 * 1024 * 1024;
const QString kEmbeddings = QStringLiteral("visio/embeddings/");
const QString kRelationships = QStringLiteral("visio/embeddings/_rels/");

QByteArray partOf(librevenge::RVNGInputStream& package, const QString& name) {
    const std::unique_ptr<librevenge::RVNGInputStream> part(
        package.getSubStreamByName(name.toUtf8().constData()));
    QByteArray bytes;
    while (part && !part->isEnd() && bytes.size() <= kLargestPart) {
        unsigned long got = 0;
        const unsigned char* chunk = part->read(64 * 1024, got);
        if (!chunk || got == 0) {
            break;
        }
        bytes.append(reinterpret_cast<const char*>(chunk), qsizetype(got));
    }
    return bytes;
}

// The image part an object's relationships name, as a path in the package; empty when none.
QString imageTargetOf(const QByteArray& relationships) {
    QXmlStreamReader xml(relationships);
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship" &&
            xml.attributes().value(QStringLiteral("Type")).endsWith(u"/image") &&
            xml.attributes().value(QStringLiteral("TargetMode")) != u"External") {
            return QDir::cleanPath(kEmbeddings + xml.attributes().value(QStringLiteral("Target")).toString());
        }
    }
    return {};
}

} // namespace

QByteArray keyOf(const QByteArray& object) {
    return QCryptographicHash::hash(object, QCryptographicHash::Sha256);
}

QHash<QByteArray, QByteArray> read(librevenge::RVNGInputStream& package) {
    QHash<QByteArray, QByteArray> pictures;
    if (!package.isStructured()) {
        return pictures;
    }
    const unsigned count = package.subStreamCount();
    for (unsigned i = 0; i < count; ++i) {
        const char* entry = package.subStreamName(i);
        const QString name = entry ? QString::fromUtf8(entry) : QString();
        if (!name.startsWith(kRelationships) || !name.endsWith(u".rels")) {
            continue;
        }
        const QString object = kEmbeddings + name.mid(kRelationships.size()).chopped(5);
        const QString target = imageTargetOf(partOf(package, name));
        if (target.isEmpty() || target.startsWith(u"..")) {
            continue;
        }
        const QByteArray objectBytes = partOf(package, object);
        const QByteArray picture = partOf(package, target);
        if (!objectBytes.isEmpty() && !picture.isEmpty()) {
            pictures.insert(keyOf(objectBytes), picture);
        }
    }
    package.seek(0, librevenge::RVNG_SEEK_SET);
    return pictures;
}

} // namespace PackagedObjectPictures

} // namespace DrawingViewer
