// libFuzzer target over the enhanced metafile player: the bytes turned into SVG by libemf2svg and
// recorded into a picture by Qt's SVG renderer.

#include "FuzzApplication.h"
#include "control/metafile/EnhancedMetafile.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

namespace {

// libemf2svg is built without coverage, so libFuzzer would see nothing of how far into a metafile
// it got. Each pair of neighbouring record types in a metafile that played counts instead, in
// libFuzzer's extra counters, which keeps metafiles with new sequences of records; types past the
// last the format defines count as one.
constexpr quint32 kRecordTypes = 124; // the last the format defines is 122
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t recordPairs[kRecordTypes * kRecordTypes];

void countRecordPairs(const uint8_t* data, size_t size) {
    constexpr quint32 kEnd = 14;
    quint32 previous = 0;
    for (size_t at = 0; at + 8 <= size;) {
        const quint32 type = std::min(qFromLittleEndian<quint32>(data + at), kRecordTypes - 1);
        const quint32 length = qFromLittleEndian<quint32>(data + at + 4);
        ++recordPairs[previous * kRecordTypes + type];
        if (type == kEnd || length < 8 || length > size - at) {
            break;
        }
        previous = type;
        at += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    FuzzApplication::start((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (EnhancedMetafile::toPicture(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))) {
        countRecordPairs(data, size);
    }
    return 0;
}
