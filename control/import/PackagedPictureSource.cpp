/*
 * Opens a zip package through libgsf on first use, from a file path or from bytes in memory, and
 * decodes single image parts from it. imageOf turns a part path into a libgsf child and streams it
 * through GsfInputDevice into QImageReader. It checks the part's size against the budget only
 * after Qt has recognised a readable format.
 */
#include "control/import/PackagedPictureSource.h"

#include "control/import/GsfInputDevice.h"
#include "control/metafile/ReadBudget.h"

#include <QFile>
#include <QImageReader>
#include <gsf/gsf.h>
#include <vector>

namespace DrawingViewer {

void PackagedPictureSource::Unref::operator()(void* object) const {
    g_object_unref(object);
}

PackagedPictureSource PackagedPictureSource::ofFile(const QString& path) {
    return PackagedPictureSource(path, QByteArray());
}

PackagedPictureSource PackagedPictureSource::ofBytes(const QByteArray& bytes) {
    return PackagedPictureSource(QString(), bytes);
}

GsfInfile* PackagedPictureSource::package() {
    if (m_opened) {
        return m_package.get();
    }
    // Set before opening, so a package libgsf cannot read is tried only once and later calls
    // return null.
    m_opened = true;
    GsfInput* input = nullptr;
    if (!m_path.isEmpty()) {
        input = gsf_input_stdio_new(QFile::encodeName(m_path).constData(), nullptr);
    } else if (!m_bytes.isEmpty()) {
        // FALSE leaves m_bytes with their owner, so libgsf reads them in place and they must
        // outlive the package.
        input = gsf_input_memory_new(reinterpret_cast<const guint8*>(m_bytes.constData()),
                                     gsf_off_t(m_bytes.size()), FALSE);
    }
    if (input) {
        m_package.reset(gsf_infile_zip_new(input, nullptr)); // holds its own reference to the input
        g_object_unref(input);
    }
    return m_package.get();
}

std::optional<QImage> PackagedPictureSource::imageOf(const QString& path, ReadBudget& budget,
                                                     bool bitmapFileOnly) {
    GsfInfile* zip = package();
    if (!zip) {
        return std::nullopt;
    }
    // gsf_infile_child_by_aname takes a null-terminated array of step names; steps keeps alive the
    // UTF-8 buffers those pointers refer to.
    const QList<QByteArray> steps = path.toUtf8().split('/');
    std::vector<const char*> names;
    for (const QByteArray& step : steps) {
        names.push_back(step.constData());
    }
    names.push_back(nullptr);
    GsfInputDevice part(gsf_infile_child_by_aname(zip, names.data()));
    if (!part.isOpen()) {
        return std::nullopt;
    }
    QImageReader reader(&part);
    if (!reader.canRead() || (bitmapFileOnly && reader.format() != "bmp")) {
        return std::nullopt;
    }
    if (!budget.admit(part.size())) {
        return QImage();
    }
    return reader.read();
}

} // namespace DrawingViewer
