// libFuzzer target over the reader of embedded objects' previews: the bytes as a compound file,
// searched for a presentation stream that holds a metafile.

#include "control/metafile/OlePreview.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OlePreview::metafileOf(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
