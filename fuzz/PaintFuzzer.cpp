// libFuzzer target over the painter: a small page of shapes, text frames and pictures is built from
// the bytes, with values in the ranges the import leaves them in, and painted into a small image at a
// zoom and scroll position the bytes choose, for some inputs again a little moved, as the page view
// repaints. libvisio is not involved, so every input reaches the painter. The seeds
// (fuzz/seeds/paint) are named after what this reading of their bytes builds.

#include "FuzzApplication.h"
#include "control/paint/PagePainter.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

using namespace DrawingViewer;

namespace {

// Large enough for the painter's bands of rows, small enough to stay cheap.
constexpr int kDeviceSide = 128;
constexpr int kMostItems = 8;
constexpr int kMostPathSteps = 16;

class PageBuilder {
public:
    explicit PageBuilder(FuzzedDataProvider& in) : m_in(in) {}

    DrawingPage page() {
        DrawingPage page;
        page.sizeInches = QSizeF(m_in.ConsumeFloatingPointInRange(0.01, 1000.0),
                                 m_in.ConsumeFloatingPointInRange(0.01, 1000.0));
        const int items = m_in.ConsumeIntegralInRange(0, kMostItems);
        for (int i = 0; i < items && m_in.remaining_bytes() > 0; ++i) {
            switch (m_in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                page.items.emplace_back(shape());
                break;
            case 1:
                page.items.emplace_back(textFrame());
                break;
            default:
                page.items.emplace_back(image());
                break;
            }
        }
        return page;
    }

    // A place on the page, spread as the items' places are.
    QPointF point() { return {inches(), inches()}; }

private:
    // A length in inches: mostly of a page's order, now and then far beyond, since a damaged file
    // can claim any finite value.
    double inches() {
        const double reach = m_in.PickValueInArray({1.0, 20.0, 1e4, 1e9, 1e30});
        return m_in.ConsumeFloatingPointInRange(-reach, reach);
    }
    double positive() { return std::abs(inches()); }
    QRectF rect() { return {point(), QSizeF(inches(), inches())}; }
    double share() { return m_in.ConsumeProbability<double>(); }
    double degrees() { return m_in.ConsumeBool() ? 0.0 : m_in.ConsumeFloatingPointInRange(-720.0, 720.0); }
    QColor colour() { return QColor::fromRgba(m_in.ConsumeIntegral<uint32_t>()); }

    // Text from a small alphabet: letters, every kind of space and break the layout treats apart, a
    // combining mark, a lone surrogate and letters of other scripts. Any code point at all would
    // spend the time looking for fallback fonts.
    QString text(int longest) {
        static const QString kAlphabet =
            QStringLiteral("aWi -.\t\n\r\u00a0\u00ad\u0301\u2028\u05d0\u0627\u4e00") + QChar(0xd800);
        QString text;
        const int length = m_in.ConsumeIntegralInRange(0, longest);
        for (int i = 0; i < length; ++i) {
            text += kAlphabet.at(m_in.ConsumeIntegralInRange<qsizetype>(0, kAlphabet.size() - 1));
        }
        return text;
    }

    QPainterPath path() {
        QPainterPath path;
        const int steps = m_in.ConsumeIntegralInRange(1, kMostPathSteps);
        for (int i = 0; i < steps; ++i) {
            switch (m_in.ConsumeIntegralInRange(0, 7)) {
            case 0:
                path.moveTo(point());
                break;
            case 1:
                path.cubicTo(point(), point(), point());
                break;
            case 2:
                path.quadTo(point(), point());
                break;
            case 3:
                path.arcTo(rect(), degrees(), degrees());
                break;
            case 4:
                path.addEllipse(rect());
                break;
            case 5:
                path.addRect(rect());
                break;
            case 6:
                path.closeSubpath();
                break;
            default:
                path.lineTo(point());
                break;
            }
        }
        path.setFillRule(m_in.ConsumeBool() ? Qt::WindingFill : Qt::OddEvenFill);
        return path;
    }

    ShapeMarker marker() {
        ShapeMarker marker;
        if (m_in.ConsumeBool()) {
            marker.outline = path();
            marker.viewBox = m_in.ConsumeBool() ? marker.outline.boundingRect() : rect();
            marker.widthInches = positive();
            marker.centred = m_in.ConsumeBool();
        }
        return marker;
    }

    DrawingShape shape() {
        DrawingShape shape;
        shape.path = path();
        ShapeLook& look = *shape.look;
        ShapeStroke& stroke = look.stroke;
        stroke.visible = m_in.ConsumeBool();
        stroke.color = colour();
        stroke.widthInches = m_in.ConsumeBool() ? 0.0 : positive();
        const int dashes = m_in.ConsumeIntegralInRange(0, 4) * 2;
        for (int i = 0; i < dashes; ++i) {
            stroke.dashPattern << m_in.ConsumeFloatingPointInRange(0.1, 1e4);
        }
        stroke.cap = m_in.PickValueInArray({Qt::FlatCap, Qt::SquareCap, Qt::RoundCap});
        stroke.join = m_in.PickValueInArray({Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin});
        ShapeFill& fill = look.fill;
        fill.kind =
            m_in.PickValueInArray({ShapeFill::Kind::None, ShapeFill::Kind::Solid, ShapeFill::Kind::Gradient});
        fill.color = colour();
        fill.rule = shape.path.fillRule();
        ShapeGradient& gradient = fill.gradient;
        gradient.style =
            m_in.PickValueInArray({ShapeGradient::Style::Linear, ShapeGradient::Style::Axial,
                                   ShapeGradient::Style::Radial, ShapeGradient::Style::Rectangular});
        gradient.startColor = colour();
        gradient.endColor = colour();
        gradient.angleDegrees = degrees();
        gradient.border = share();
        gradient.centre = QPointF(share(), share());
        look.shadow = ShapeShadow{m_in.ConsumeBool(), colour(), point()};
        look.startMarker = marker();
        look.endMarker = marker();
        return shape;
    }

    TextSpan span() {
        TextSpan span;
        span.text = text(12);
        span.fontFamily = m_in.PickValueInArray(
            {QStringLiteral("Arial"), QStringLiteral("Calibri"), QStringLiteral("Symbol"), QString()});
        // A few sizes and stretches across the import's range: each new one costs Qt a font engine.
        span.fontSizePoints = m_in.PickValueInArray({0.5, 4.0, 12.0, 40.0, 250.0, 1000.0});
        span.bold = m_in.ConsumeBool();
        span.italic = m_in.ConsumeBool();
        span.underline = m_in.ConsumeBool();
        span.strikeOut = m_in.ConsumeBool();
        span.color = colour();
        span.background = m_in.ConsumeBool() ? QColor(Qt::transparent) : colour();
        span.position = m_in.PickValueInArray(
            {TextSpan::Position::Normal, TextSpan::Position::Subscript, TextSpan::Position::Superscript});
        span.horizontalScale = m_in.PickValueInArray({1.0, 0.1, 0.6, 1.5, 10.0});
        return span;
    }

    TextParagraph paragraph() {
        TextParagraph paragraph;
        paragraph.alignment =
            m_in.PickValueInArray({Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify});
        paragraph.marginLeftInches = m_in.ConsumeBool() ? 0.0 : inches();
        paragraph.marginRightInches = m_in.ConsumeBool() ? 0.0 : inches();
        paragraph.marginTopInches = m_in.ConsumeBool() ? 0.0 : inches();
        paragraph.marginBottomInches = m_in.ConsumeBool() ? 0.0 : inches();
        paragraph.indentInches = m_in.ConsumeBool() ? 0.0 : inches();
        paragraph.lineHeightFactor = m_in.ConsumeFloatingPointInRange(0.1, 10.0);
        paragraph.lineHeightInches = m_in.ConsumeBool() ? 0.0 : m_in.ConsumeFloatingPointInRange(0.0, 100.0);
        paragraph.tabStopDistanceInches = m_in.ConsumeFloatingPointInRange(0.05, 1e4);
        if (m_in.ConsumeBool()) {
            paragraph.bullet = text(3);
        }
        const int spans = m_in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < spans; ++i) {
            paragraph.spans << span();
        }
        return paragraph;
    }

    TextFrame textFrame() {
        TextFrame frame;
        frame.rectInches = rect();
        frame.rotationDegrees = degrees();
        frame.paddingLeft = m_in.ConsumeBool() ? 0.0 : inches();
        frame.paddingRight = m_in.ConsumeBool() ? 0.0 : inches();
        frame.paddingTop = m_in.ConsumeBool() ? 0.0 : inches();
        frame.paddingBottom = m_in.ConsumeBool() ? 0.0 : inches();
        frame.verticalAlignment = m_in.PickValueInArray({Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom});
        frame.background = m_in.ConsumeBool() ? QColor(Qt::transparent) : colour();
        const int paragraphs = m_in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < paragraphs; ++i) {
            frame.paragraphs << paragraph();
        }
        return frame;
    }

    // A picture as the metafile players leave one: recorded drawing in integer bounds of up to
    // MetafilePicture's units.
    QPicture picture() {
        QPicture picture;
        QPainter painter(&picture);
        const int steps = m_in.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < steps; ++i) {
            painter.setBrush(colour());
            painter.drawRect(
                QRectF(m_in.ConsumeIntegralInRange(0, 10000), m_in.ConsumeIntegralInRange(0, 10000),
                       m_in.ConsumeIntegralInRange(-100, 10000), m_in.ConsumeIntegralInRange(-100, 10000)));
        }
        painter.end();
        picture.setBoundingRect(
            QRect(0, 0, m_in.ConsumeIntegralInRange(0, 10000), m_in.ConsumeIntegralInRange(0, 10000)));
        return picture;
    }

    DrawingImage image() {
        DrawingImage image;
        image.rectInches = rect();
        image.rotationDegrees = degrees();
        switch (m_in.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            image.image = QImage(m_in.ConsumeIntegralInRange(1, 8), m_in.ConsumeIntegralInRange(1, 8),
                                 QImage::Format_ARGB32);
            image.image.fill(colour());
            break;
        }
        case 1:
            image.picture = picture();
            break;
        default:
            break; // neither decodes: a placeholder
        }
        return image;
    }

    FuzzedDataProvider& m_in;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    FuzzApplication::start((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    PageBuilder builder(in);
    const DrawingPage page = builder.page();
    // Zoomed anywhere from the page as a thumbnail to a few pixels of it, evenly on a log scale, and
    // scrolled to a place on the page, near the items more often than not; then, for some inputs,
    // painted again moved by whole pixels, as the view repaints from its caches when it scrolls.
    const double pixelsPerInch = std::pow(10.0, in.ConsumeFloatingPointInRange(-2.0, 4.0));
    const QPointF near = builder.point();
    const QPointF scrolled = QPointF(std::clamp(near.x(), 0.0, page.sizeInches.width()),
                                     std::clamp(near.y(), 0.0, page.sizeInches.height())) *
                             pixelsPerInch;
    std::vector<QPointF> offsets{-scrolled};
    if (in.ConsumeBool()) {
        offsets.push_back(-scrolled +
                          QPointF(in.ConsumeIntegralInRange(-64, 64), in.ConsumeIntegralInRange(-64, 64)));
    }
    PagePainter::Options options;
    options.highQuality = in.ConsumeBool();
    options.showImagePlaceholders = in.ConsumeBool();

    QImage device(kDeviceSide, kDeviceSide, QImage::Format_ARGB32_Premultiplied);
    PagePainter pagePainter;
    for (const QPointF offset : offsets) {
        device.fill(Qt::white);
        QPainter painter(&device);
        painter.translate(offset);
        painter.scale(pixelsPerInch, pixelsPerInch);
        pagePainter.paint(painter, page, options);
    }
    return 0;
}
