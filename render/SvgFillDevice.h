#pragma once
// The paint device the SVG page is painted on: it measures like the generator behind it and paints
// through an SvgFillEngine into it.

#include "render/SvgFillEngine.h"

#include <QPaintDevice>

class QSvgGenerator;

namespace DrawingViewer {

class SvgFillDevice : public QPaintDevice {
public:
    // `target` is active on `generator` for as long as this device is painted on.
    SvgFillDevice(QSvgGenerator& generator, QPainter& target);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSvgGenerator& m_generator;
    mutable SvgFillEngine m_engine;
};

} // namespace DrawingViewer
