/*
 * Adapts a libgsf input to QIODevice so Qt can read it directly. The constructor opens the device
 * only when it is given an input. size and seek defer to libgsf's size and position, and readData
 * asks libgsf for no more than it says remains. The device owns the input's reference and drops it
 * when destroyed.
 */
#include "control/import/GsfInputDevice.h"

#include <algorithm>
#include <gsf/gsf.h>

namespace DrawingViewer {

GsfInputDevice::GsfInputDevice(GsfInput* input) : m_input(input) {
    if (m_input) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
}

GsfInputDevice::~GsfInputDevice() {
    if (m_input) {
        g_object_unref(m_input);
    }
}

qint64 GsfInputDevice::size() const {
    return m_input ? qint64(gsf_input_size(m_input)) : 0;
}

bool GsfInputDevice::seek(qint64 pos) {
    if (!m_input || pos < 0 || pos > size() || !QIODevice::seek(pos)) {
        return false;
    }
    // libgsf returns false on success; the same position costs nothing.
    return pos == qint64(gsf_input_tell(m_input)) || !gsf_input_seek(m_input, gsf_off_t(pos), G_SEEK_SET);
}

qint64 GsfInputDevice::readData(char* data, qint64 maxSize) {
    if (!m_input) {
        return -1;
    }
    // Clamping to the remaining bytes makes a read at the end return 0, which QIODevice takes as
    // the end of data, instead of asking libgsf for bytes it lacks.
    const qint64 count = std::min<qint64>(maxSize, qint64(gsf_input_remaining(m_input)));
    if (count <= 0) {
        return 0;
    }
    return gsf_input_read(m_input, size_t(count), reinterpret_cast<guint8*>(data)) ? count : -1;
}

} // namespace DrawingViewer
