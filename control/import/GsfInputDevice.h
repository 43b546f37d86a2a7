#pragma once
// One of libgsf's inputs read as a QIODevice, so that Qt's image readers take a zip member's bytes as
// they are inflated instead of from a copy of the whole member. Seeking back restarts the inflation.

#include <QIODevice>

typedef struct _GsfInput GsfInput;

namespace DrawingViewer {

class GsfInputDevice : public QIODevice {
public:
    // Takes over the reference to `input` it is given; opens read-only and unbuffered, since the
    // reader's own reads are what should reach libgsf.
    explicit GsfInputDevice(GsfInput* input);
    ~GsfInputDevice() override;
    GsfInputDevice(const GsfInputDevice&) = delete;
    GsfInputDevice& operator=(const GsfInputDevice&) = delete;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    GsfInput* m_input;
};

} // namespace DrawingViewer
