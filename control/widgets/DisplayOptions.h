#pragma once
// The viewer's display options, which the host reads, stores and puts back through the dispatch
// interface. Colours are COLORREF values (0x00BBGGRR) so a stored value means the same everywhere.

#include "framework/AfxTypes.h"

#include <QColor>
#include <QString>

namespace DrawingViewer {

struct DisplayOptions {
    bool toolbarVisible = true;
    QString toolbarButtons; // see ToolbarButtonSet for the format; empty means the default set
    bool toolbarCustomizable = true;
    bool alertsEnabled = true;
    COLORREF backColor = 0x00808080; // grey around the page
    bool contextMenuEnabled = true;
    bool gridVisible = false;
    bool highQualityRender = true;
    bool markupOverlaysVisible = true;
    COLORREF pageColor = 0x00FFFFFF;
    bool pageVisible = true;
    bool pageTabsVisible = true;
    bool previewMode = false;
    bool propertyDialogEnabled = true;
    bool scrollbarsVisible = true;
    bool sizeGripVisible = true; // kept for the host; the window's own grip is the only one
    double zoom = 0.0;           // 1.0 = 100 %, 0 = the whole page fits the window

    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 40.0;
    // A zoom the viewer can show: 0 (fit) for anything not a positive number, else within the limits.
    static double saneZoom(double requested);
    static QColor colorOf(COLORREF value);
    static COLORREF colorRefOf(const QColor& color);
};

} // namespace DrawingViewer
