#pragma once
// How the page view dresses the page: the colours around and under it, whether the paper and the
// grid show, and whether it is drawn smooth; taken from the display options.

#include "control/widgets/DisplayOptions.h"

#include <QColor>

namespace DrawingViewer {

struct PageAppearance {
    QColor backColor = Qt::gray;
    QColor pageColor = Qt::white;
    bool pageVisible = true;
    bool gridVisible = false;
    bool highQuality = true;

    static PageAppearance of(const DisplayOptions& options) {
        return {DisplayOptions::colorOf(options.backColor), DisplayOptions::colorOf(options.pageColor),
                options.pageVisible, options.gridVisible, options.highQualityRender};
    }
};

} // namespace DrawingViewer
