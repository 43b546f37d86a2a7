#pragma once
// Where a shape's hyperlink leads, decided without a window: a page (and shape) of the drawing shown,
// another drawing to open in this viewer, a web or mail address for the desktop once the user agrees,
// or somewhere no link may go. Nothing a link names is ever run: every address that is not one of
// the first three is refused.

#include "control/model/ShapeContent.h"

#include <QString>
#include <QStringList>

namespace DrawingViewer {

struct HyperlinkTarget {
    enum class Kind {
        Page,       // `page` of the drawing shown, with the shape `shapeName` where one is named
        Drawing,    // the drawing at `location` (a path or an http(s) URL), at `subAddress` within it
        Web,        // `location` is an http, https or mailto URL for the desktop's handler
        NoSuchPage, // the sub-address names no page of the drawing shown
        Refused,    // anything else: other files, programs, scripts, unknown schemes
    };

    Kind kind = Kind::Refused;
    int page = -1;
    QString shapeName;
    QString location;
    QString subAddress;
    QString shown; // the address as the user reads it in a message

    // `drawingLocation` is the path or URL of the drawing shown, against which a relative address
    // is read; `pageNames` are its pages in order.
    static HyperlinkTarget of(const ShapeLink& link, const QString& drawingLocation,
                              const QStringList& pageNames);
    // Whether `path` ends in a suffix of Visio's drawings, stencils or templates.
    static bool namesVisioFile(const QString& path);
    // The page that `subAddress` ("Page" or "Page/Shape") names among `pageNames`, -1 for none.
    static int pageNamed(const QString& subAddress, const QStringList& pageNames);
};

} // namespace DrawingViewer
