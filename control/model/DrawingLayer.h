#pragma once
// A layer of a page as its page sheet has it. A caller may show or hide it for the time the drawing
// is open (see DocumentLayers); the file is never written.

#include <QString>

namespace DrawingViewer {

struct DrawingLayer {
    QString name;
    bool visible = true;
    bool printable = true;
};

} // namespace DrawingViewer
