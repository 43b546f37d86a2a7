#include "control/import/PackagedObjectPictures.h"

#include "control/metafile/ReadBudget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QXmlStreamReader>
#include <librevenge-stream/librevenge-stream.h>
#include <memory>

namespace DrawingViewer {

namespace PackagedObjectPictures {

namespace {

const QString kEmbeddings = QStringLiteral("visio/embeddings/");
const QString kRelationships = QStringLiteral("visio/embeddings/_rels/");
// The key of an object part that is empty, missing or past the budget.
const QByteArray kNoObject = QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256);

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

QHash<QByteArray, QByteArray> read(librevenge::RVNGInputStream& package, ReadBudget& budget) {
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
        const QString target =
            imageTargetOf(budget.partOf(package, name.toUtf8().constData()).value_or(QByteArray()));
        if (target.isEmpty() || target.startsWith(u"..")) {
            continue;
        }
        // The object is read only for its key, and let go before its picture is read.
        const QByteArray key =
            keyOf(budget.partOf(package, object.toUtf8().constData()).value_or(QByteArray()));
        if (key == kNoObject) {
            continue;
        }
        const std::optional<QByteArray> picture = budget.partOf(package, target.toUtf8().constData());
        if (picture && !picture->isEmpty()) {
            pictures.insert(key, *picture);
        }
    }
    package.seek(0, librevenge::RVNG_SEEK_SET);
    return pictures;
}

} // namespace PackagedObjectPictures

} // namespace DrawingViewer
