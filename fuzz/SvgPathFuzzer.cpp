// libFuzzer target over the reader of SVG path data, the form libvisio gives arrowhead outlines in.

#include "control/import/SvgPathData.h"

#include <QString>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    parseSvgPathData(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
