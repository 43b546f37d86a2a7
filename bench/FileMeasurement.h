#pragma once
// What the benchmark measures for one drawing: our import against libvisio's own cost and what
// reading the drawing's content adds to it, the painting of every page, and the memory the model holds.

#include <QByteArray>
#include <QString>

struct FileMeasurement {
    QString name;
    qint64 fileBytes = 0;
    bool imported = false;
    int pages = 0;
    double importMs = 0.0;     // libvisio into our document model
    double floorMs = 0.0;      // the same parse into librevenge's SVG generator
    double contentMs = 0.0;    // of the import, reading layers, shape data, links and comments
    double themeMs = 0.0;      // of the import: resolving the shapes against a package's theme
    double firstPaintMs = 0.0; // the slowest page's first paint at fit-page zoom
    double firstFrameMs = 0.0; // the same cut short where the view shows what it has and builds up
    double zoomInMs = 0.0;     // the slowest page's first paint at 400 %, after one at fit-page zoom
    double repaintMs = 0.0; // the slowest page's repaint at 400 %, as scrolling or an uncovered window asks
    double scrolled100Ms = 0.0; // the slowest page's repaint at 100 % after a jump to another place
    double scrolled400Ms = 0.0; // the same at 400 %
    double scrollStepMs = 0.0;  // the slowest page's strip uncovered by one scroll step at 400 %
    qint64 modelBytes = 0;      // heap the model holds once imported

    // Measures the drawing `bytes` read from a file called `name`, each time the median of `repeats`.
    static FileMeasurement Of(const QString& name, const QByteArray& bytes, int repeats);
};
