/*
 * A paint device that reports the SVG generator's sizes and resolutions as its own metrics but
 * hands out an SvgFillEngine. A painter begun on it therefore paints through that engine into the
 * painter already active on the generator.
 */
#include "render/SvgFillDevice.h"

#include <QSvgGenerator>

namespace DrawingViewer {

SvgFillDevice::SvgFillDevice(QSvgGenerator& generator, QPainter& target)
    : m_generator(generator), m_engine(target) {}

QPaintEngine* SvgFillDevice::paintEngine() const {
    return &m_engine;
}

int SvgFillDevice::metric(PaintDeviceMetric metric) const {
    const QSvgGenerator& g = m_generator;
    switch (metric) {
    case PdmWidth:
        return g.width();
    case PdmHeight:
        return g.height();
    case PdmWidthMM:
        return g.widthMM();
    case PdmHeightMM:
        return g.heightMM();
    case PdmDpiX:
        return g.logicalDpiX();
    case PdmDpiY:
        return g.logicalDpiY();
    case PdmPhysicalDpiX:
        return g.physicalDpiX();
    case PdmPhysicalDpiY:
        return g.physicalDpiY();
    case PdmDepth:
        return g.depth();
    case PdmNumColors:
        return g.colorCount();
    case PdmDevicePixelRatio:
        // The ratio is fixed at one, and the scaled ratio is one times the base class's fixed
        // scale.
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace DrawingViewer
