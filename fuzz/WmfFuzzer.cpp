// libFuzzer target over the Windows metafile player: the bytes played into a picture by libwmflite
// through our device, which records what it draws.

#include "FuzzApplication.h"
#include "control/metafile/MetafilePicture.h"

#include <QByteArray>
#include <QtEndian>
#include <cstddef>
#include <cstdint>

using namespace DrawingViewer;

namespace {

// libwmflite is built without coverage: libFuzzer sees the drawing our device does, but not the
// records that only change the player's state (windows, objects, modes). Each pair of neighbouring
// record functions in a metafile that played counts too, in libFuzzer's extra counters; a function
// is told by its low byte.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t recordPairs[256 * 256];

void countRecordPairs(const uint8_t* data, size_t size) {
    constexpr quint32 kPlaceableKey = 0x9ac6cdd7;
    size_t at = size >= 4 && qFromLittleEndian<quint32>(data) == kPlaceableKey ? 22 : 0;
    at += 18; // the header
    unsigned previous = 0;
    while (at + 6 <= size) {
        const quint64 length = quint64(qFromLittleEndian<quint32>(data + at)) * 2;
        const unsigned function = data[at + 4];
        ++recordPairs[previous * 256 + function];
        if (function == 0 || length < 6 || length > size - at) {
            break; // the end record, or one the player would not read past
        }
        previous = function;
        at += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    FuzzApplication::start((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (MetafilePicture::fromWmf(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))) {
        countRecordPairs(data, size);
    }
    return 0;
}
