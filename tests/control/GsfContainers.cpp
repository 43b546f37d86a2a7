/*
 * Builds OLE compound files and zip packages in memory from a flat list of named parts, for the
 * tests to read back. Both entry points open a libgsf outfile over a memory output and pass the
 * parts to a recursive writer. That writer writes names without a slash at once and groups the
 * rest under their first folder, taking folders in the order they first appear. Every libgsf
 * object is held by a unique_ptr that unrefs it. The outfile is closed and released in an inner
 * scope before the memory's bytes are read.
 */
#include "GsfContainers.h"

#include <QHash>
#include <gsf/gsf.h>
#include <memory>

namespace GsfContainers {

namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Output = std::unique_ptr<GsfOutput, Unref>;

// `parts` written into `root`; each folder is written whole before the next, since an outfile takes
// a folder's children only while it is open.
void writeParts(GsfOutfile* root, const std::vector<Part>& parts) {
    QHash<QByteArray, std::vector<Part>> folders;
    QList<QByteArray> order;
    for (const Part& part : parts) {
        const qsizetype slash = part.name.indexOf('/');
        if (slash < 0) {
            Output child(gsf_outfile_new_child(root, part.name.constData(), FALSE));
            gsf_output_write(child.get(), gsf_off_t(part.bytes.size()),
                             reinterpret_cast<const guint8*>(part.bytes.constData()));
            gsf_output_close(child.get());
            continue;
        }
        const QByteArray folder = part.name.left(slash);
        if (!folders.contains(folder)) {
            order.append(folder);
        }
        // Only the first slash splits, so "a/b/c" goes into folder "a" as "b/c" and is split again
        // one level down.
        folders[folder].push_back({part.name.mid(slash + 1), part.bytes});
    }
    for (const QByteArray& folder : order) {
        Output child(gsf_outfile_new_child(root, folder.constData(), TRUE));
        writeParts(GSF_OUTFILE(child.get()), folders.value(folder));
        gsf_output_close(child.get());
    }
}

template <class Open> QByteArray containerOf(const std::vector<Part>& parts, Open openOn) {
    Output memory(gsf_output_memory_new());
    {
        Output file(GSF_OUTPUT(openOn(memory.get())));
        writeParts(GSF_OUTFILE(file.get()), parts);
        gsf_output_close(file.get());
    }
    const auto* data =
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get())));
    return QByteArray(data, qsizetype(gsf_output_size(memory.get())));
}

} // namespace

QByteArray compoundFile(const std::vector<Part>& parts) {
    return containerOf(parts, [](GsfOutput* memory) { return gsf_outfile_msole_new(memory); });
}

QByteArray zipPackage(const std::vector<Part>& parts) {
    return containerOf(parts, [](GsfOutput* memory) { return gsf_outfile_zip_new(memory, nullptr); });
}

} // namespace GsfContainers
