#pragma once
// What the viewer shows: the pages of one drawing (or the masters of a stencil) and a little about
// where they came from, with what the file holds besides its picture.

#include "control/model/DocumentContent.h"
#include "control/model/DrawingPage.h"

#include <QString>
#include <vector>

namespace DrawingViewer {

struct DrawingDocument {
    std::vector<DrawingPage> pages;
    QString title;          // from the document's metadata, may be empty
    bool isStencil = false; // the pages are a stencil's masters
    DocumentContent content;
};

} // namespace DrawingViewer
