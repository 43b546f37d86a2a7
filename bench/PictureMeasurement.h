#pragma once
// The import of a package whose page shows large uncompressed bitmaps, as scanned plans come:
// made by make-picture-drawing.py from a corpus drawing, timed by the wall clock, with the growth of
// the process's peak memory over the import against the package's unpacked size.

#include <QString>

struct PictureMeasurement {
    bool made = false;     // the fixture was written
    bool imported = false; // and read, its picture decoded
    qint64 unpackedBytes = 0;
    double importMs = 0.0;
    qint64 peakGrowthBytes = 0;

    // Makes the fixture of pictures of `sizes` ("20", or "17,16,10" megabytes) from `sourceDrawing` in a
    // temporary folder and imports it once; run it before anything else, while the process's peak is
    // its present size.
    static PictureMeasurement Of(const QString& sourceDrawing, const QString& sizes);
};
