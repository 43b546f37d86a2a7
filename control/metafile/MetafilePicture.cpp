/*
 * Plays a Windows metafile with libwmflite and records what it draws into a QPicture. fromWmf
 * checks the header, then creates a lite API whose setup callback installs the drawing callbacks
 * and allocates a slot for a Recorder pointer, which fromWmf points at its own Recorder before any
 * playing. A scan gives the drawn bounds; the painter is then scaled so the larger side of those
 * bounds spans kPictureUnits and shifted so their top-left is the origin, and every callback draws
 * through recorderOf into that painter. The picture's bounding rectangle is the first window the
 * metafile draws in, or else the scanned bounds.
 */
#include "control/metafile/MetafilePicture.h"

#include "control/metafile/MetafileBitmap.h"
#include "control/metafile/MetafileStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <deque>
#include <numbers>

namespace DrawingViewer {

namespace MetafilePicture {

using namespace MetafileStyle;

namespace {
// What the player draws into, hung on the API's device data.
struct Recorder {
    QPicture picture;
    QPainter painter;
    double unitsPerDeviceUnit = 1.0; // the picture's units, so that its integer bounds keep precision
    QRectF window;                   // the metafile's window, the frame it is drawn for
    // A deque keeps the addresses of its elements when more are appended, unlike a vector, so the
    // pointers already given to the player stay valid as later bitmaps are read.
    std::deque<QImage> bitmaps;      // the metafile's bitmaps; the player holds pointers into them
};

// The recorder, noting the window the metafile draws in the first time it draws.
Recorder& recorderOf(wmfAPI* api, const wmfDC* dc) {
    // device_data is the Recorder* slot allocated in setUpDevice; fromWmf fills it before the
    // metafile is opened, so both dereferences hold during any callback.
    Recorder& recorder = **static_cast<Recorder**>(api->device_data);
    // Set once, from the first callback that brings a device context; the window's extents times
    // the pixel size give it in the same device units as the drawn coordinates.
    if (recorder.window.isEmpty() && dc) {
        recorder.window =
            QRectF(0.0, 0.0, dc->Window.width * dc->pixel_width, dc->Window.height * dc->pixel_height)
                .normalized();
    }
    return recorder;
}

void drawShape(wmfAPI* api, const wmfDC* dc, const QPainterPath& path, bool filled) {
    // Pen and brush are taken afresh from the device context on every shape, because each callback
    // carries the state current at its record.
    QPainter& painter = recorderOf(api, dc).painter;
    painter.setPen(penOf(dc));
    painter.setBrush(filled ? brushOf(dc) : Qt::NoBrush);
    painter.drawPath(path);
}

QPolygonF polygonOf(const wmfD_Coord* points, unsigned count) {
    QPolygonF polygon;
    polygon.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        polygon << pointOf(points[i]);
    }
    return polygon;
}

// The angle of `point` on the ellipse in `rect`, counter-clockwise from three o'clock, in degrees
// on the screen's y-down axes as QPainterPath::arcTo takes it.
double angleOn(const QRectF& rect, QPointF point) {
    const QPointF c = rect.center();
    // Dividing by the half-axes maps the point onto a unit circle, so the result is the ellipse's
    // parametric angle that arcTo expects; for rect (0,0,200,100) the point (100,0) gives x 0, y
    // -1 and so 90 degrees. The 1e-9 floor keeps a flat rectangle from dividing by zero.
    const double x = (point.x() - c.x()) / std::max(1e-9, rect.width() / 2.0);
    const double y = (point.y() - c.y()) / std::max(1e-9, rect.height() / 2.0);
    return -std::atan2(y, x) * 180.0 / std::numbers::pi;
}

enum class ArcKind { Open, Pie, Chord };

void drawArc(wmfAPI* api, wmfDrawArc_t* arc, ArcKind kind) {
    const QRectF rect = rectOf(arc->TL, arc->BR);
    const double start = angleOn(rect, pointOf(arc->start));
    double sweep = angleOn(rect, pointOf(arc->end)) - start;
    // Start at 0 and end at 90 degrees give a sweep of 90, made -270: clockwise on screen through
    // the bottom. Equal start and end give 0, made -360, a whole ellipse.
    if (sweep >= 0.0) {
        sweep -= 360.0; // metafile arcs run counter-clockwise on the y-up page, clockwise here
    }
    QPainterPath path;
    // A pie starts at the centre so arcTo adds the radius to the arc's start, and closing adds the
    // other radius; a chord starts on the arc, so closing joins the arc's two ends.
    if (kind == ArcKind::Pie) {
        path.moveTo(rect.center());
    } else {
        path.arcMoveTo(rect, start);
    }
    path.arcTo(rect, start, sweep);
    if (kind != ArcKind::Open) {
        path.closeSubpath();
    }
    drawShape(api, arc->dc, path, kind != ArcKind::Open);
}

// The player's callbacks.

void deviceOpen(wmfAPI*) {}
// The painter is begun and ended by fromWmf around wmf_play, so opening and ending the device has
// nothing to do.
void deviceClose(wmfAPI*) {}
void deviceBegin(wmfAPI*) {}
void deviceEnd(wmfAPI*) {}
void flood(wmfAPI*, wmfFlood_t*) {} // flood fills need the pixels; a recording has none

void drawPixel(wmfAPI* api, wmfDrawPixel_t* pixel) {
    // A pixel is filled as a rectangle of the device's pixel size, without the pen.
    recorderOf(api, pixel->dc)
        .painter.fillRect(QRectF(pointOf(pixel->pt), QSizeF(pixel->pixel_width, pixel->pixel_height)),
                          colourOf(pixel->color));
}

void drawPie(wmfAPI* api, wmfDrawArc_t* arc) {
    drawArc(api, arc, ArcKind::Pie);
}
void drawChord(wmfAPI* api, wmfDrawArc_t* arc) {
    drawArc(api, arc, ArcKind::Chord);
}
void drawOpenArc(wmfAPI* api, wmfDrawArc_t* arc) {
    drawArc(api, arc, ArcKind::Open);
}

void drawEllipse(wmfAPI* api, wmfDrawArc_t* arc) {
    QPainterPath path;
    path.addEllipse(rectOf(arc->TL, arc->BR));
    drawShape(api, arc->dc, path, true);
}

void drawLine(wmfAPI* api, wmfDrawLine_t* line) {
    QPainterPath path(pointOf(line->from));
    path.lineTo(pointOf(line->to));
    drawShape(api, line->dc, path, false);
}

// A polyline is left open and stroked without a brush.
void drawPolyline(wmfAPI* api, wmfPolyLine_t* line) {
    QPainterPath path;
    path.addPolygon(polygonOf(line->pt, line->count));
    drawShape(api, line->dc, path, false);
}

void drawPolygon(wmfAPI* api, wmfPolyLine_t* line) {
    QPainterPath path;
    path.setFillRule(fillRuleOf(line->dc));
    path.addPolygon(polygonOf(line->pt, line->count));
    path.closeSubpath();
    drawShape(api, line->dc, path, true);
}

void drawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* polygons) {
    // All polygons go into one path, so where they overlap the device context's fill rule decides,
    // across polygons, what is a hole.
    QPainterPath path;
    path.setFillRule(fillRuleOf(polygons->dc));
    for (unsigned i = 0; i < polygons->npoly; ++i) {
        path.addPolygon(polygonOf(polygons->pt[i], polygons->count[i]));
        path.closeSubpath();
    }
    drawShape(api, polygons->dc, path, true);
}

void drawRectangle(wmfAPI* api, wmfDrawRectangle_t* rectangle) {
    QPainterPath path;
    // The metafile gives the width and height of the corner ellipse and addRoundedRect takes
    // radii, hence the halving; zero leaves square corners.
    path.addRoundedRect(rectOf(rectangle->TL, rectangle->BR), rectangle->width / 2.0,
                        rectangle->height / 2.0);
    drawShape(api, rectangle->dc, path, true);
}

void ropDraw(wmfAPI* api, wmfROP_Draw_t* rop) {
    const QRectF rect = rectOf(rop->TL, rop->BR);
    QPainter& painter = recorderOf(api, rop->dc).painter;
    // Only black, white and destination inversion are told apart; every other raster operation is
    // recorded as painting the device context's brush over the rectangle.
    switch (rop->ROP) {
    case BLACKNESS:
        painter.fillRect(rect, Qt::black);
        break;
    case WHITENESS:
        painter.fillRect(rect, Qt::white);
        break;
    case DSTINVERT:
        break; // inverting what lies below cannot be recorded faithfully
    default:
        painter.fillRect(rect, brushOf(rop->dc));
        break;
    }
}

void bmpRead(wmfAPI* api, wmfBMP_Read_t* read) {
    // A bitmap that will not decode is reported as zero by zero with no data, which bmpDraw skips.
    // The recorder is fetched without a device context, so reading a bitmap never sets the window.
    const QImage image = MetafileBitmap::imageOfDib(read->buffer, read->length);
    if (image.isNull()) {
        read->bmp = wmfBMP{0, 0, nullptr};
        return;
    }
    std::deque<QImage>& bitmaps = recorderOf(api, nullptr).bitmaps;
    bitmaps.push_back(image);
    read->bmp = wmfBMP{static_cast<U16>(image.width()), static_cast<U16>(image.height()), &bitmaps.back()};
}

void bmpFree(wmfAPI*, wmfBMP* bmp) {
    // The image itself stays in the recorder's deque until the Recorder in fromWmf goes out of
    // scope.
    bmp->data = nullptr; // the recorder keeps the bitmap until the metafile is played
}

void bmpDraw(wmfAPI* api, wmfBMP_Draw_t* draw) {
    const auto* image = static_cast<const QImage*>(draw->bmp.data);
    if (!image) {
        return;
    }
    const QRect source(draw->crop.x, draw->crop.y, draw->crop.w, draw->crop.h); // rows from the top
    // The target is the crop's size in device pixels; normalized turns a negative pixel width or
    // height into a rectangle of positive size at the matching corner.
    const QRectF target(pointOf(draw->pt),
                        QSizeF(draw->pixel_width * draw->crop.w, draw->pixel_height * draw->crop.h));
    recorderOf(api, draw->dc)
        .painter.drawImage(target.normalized(), MetafileBitmap::asDrawnWith(image->copy(source), draw->type));
}

void drawText(wmfAPI* api, wmfDrawText_t* text) {
    if (!text->str || !text->dc->font) {
        return;
    }
    const wmfDC* dc = text->dc;
    QPainter& painter = recorderOf(api, dc).painter;
    // Fonts take whole pixel sizes: the text is drawn in the picture's finer units.
    const double units = recorderOf(api, dc).unitsPerDeviceUnit;
    // save and restore keep this text's translation, scaling and rotation from reaching later
    // callbacks. With units 10 and a font height of 12, the font is 120 pixels drawn at a scale of
    // 0.1, so 12 device units tall with sub-unit precision.
    painter.save();
    painter.translate(pointOf(text->pt));
    painter.scale(1.0 / units, 1.0 / units);
    // The angle is in radians counter-clockwise on the page; Qt rotates clockwise on its y-down
    // axes, hence the negation. The stretch after it acts along the text's own direction, and a
    // ratio of zero or less leaves it unstretched.
    painter.rotate(-WMF_TEXT_ANGLE(dc->font) * 180.0 / std::numbers::pi);
    painter.scale(text->font_ratio > 0.0 ? text->font_ratio : 1.0, 1.0);
    const QFont font = fontOf(dc->font, text->font_height * units);
    const QString string = textOf(text->str);
    if (dc->bgmode == OPAQUE) {
        const QFontMetricsF metrics(font);
        // The background box runs from the ascent above the baseline down through the font's full
        // height, in the same transformed units as the text.
        painter.fillRect(QRectF(0.0, -metrics.ascent(), metrics.horizontalAdvance(string), metrics.height()),
                         colourOf(dc->bgcolor));
    }
    painter.setFont(font);
    painter.setPen(colourOf(dc->textcolor));
    // The origin, after the translation, is the reference point, and QPainter::drawText draws with
    // its baseline there.
    painter.drawText(QPointF(0.0, 0.0), string);
    painter.restore();
}

void userData(wmfAPI*, wmfUserData_t*) {}

void regionPaint(wmfAPI* api, wmfPolyRectangle_t* region) {
    QPainter& painter = recorderOf(api, region->dc).painter;
    for (unsigned i = 0; i < region->count; ++i) {
        // Each rectangle of the region is filled with the brush, without the pen.
        painter.fillRect(rectOf(region->TL[i], region->BR[i]), brushOf(region->dc));
    }
}

void regionFrame(wmfAPI* api, wmfPolyRectangle_t* region) {
    QPainter& painter = recorderOf(api, region->dc).painter;
    // The frame is stroked with a pen made from the brush, as wide as the larger of the frame's
    // width and height, centred on each rectangle's edge.
    QPen pen(brushOf(region->dc), std::max(region->width, region->height));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (unsigned i = 0; i < region->count; ++i) {
        painter.drawRect(rectOf(region->TL[i], region->BR[i]));
    }
}

void regionClip(wmfAPI* api, wmfPolyRectangle_t* region) {
    QPainter& painter = recorderOf(api, region->dc).painter;
    // An empty region turns clipping off; otherwise the rectangles' union replaces any earlier
    // clip.
    if (region->count == 0) {
        painter.setClipping(false);
        return;
    }
    QPainterPath clip;
    for (unsigned i = 0; i < region->count; ++i) {
        clip.addRect(rectOf(region->TL[i], region->BR[i]));
    }
    painter.setClipPath(clip);
}

// Fonts are matched by Qt when fontOf builds them, so mapping has nothing to do.
void mapFont(wmfAPI*, wmfFont*) {}

// The width of `text` in the font at a size of one point, as the player lays out aligned text.
float stringWidth(wmfAPI*, wmfFont* font, char* text) {
    // fontOf rounds to whole pixels, so measuring at size 1 would lose most of the width;
    // measuring at 100 and dividing keeps it: an advance of 523.4 gives 5.234.
    constexpr double kMeasuredSize = 100.0;
    const QFontMetricsF metrics(fontOf(font, kMeasuredSize));
    return static_cast<float>(metrics.horizontalAdvance(textOf(text)) / kMeasuredSize);
}

void setUpDevice(wmfAPI* api) {
    // Called from wmf_lite_create through options.function, before fromWmf can fill the slot.
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    functions->device_open = deviceOpen;
    functions->device_close = deviceClose;
    functions->device_begin = deviceBegin;
    functions->device_end = deviceEnd;
    functions->flood_interior = flood;
    functions->flood_exterior = flood;
    functions->draw_pixel = drawPixel;
    functions->draw_pie = drawPie;
    functions->draw_chord = drawChord;
    functions->draw_arc = drawOpenArc;
    functions->draw_ellipse = drawEllipse;
    functions->draw_line = drawLine;
    functions->poly_line = drawPolyline;
    functions->draw_polygon = drawPolygon;
    functions->draw_polypolygon = drawPolyPolygon;
    functions->draw_rectangle = drawRectangle;
    functions->rop_draw = ropDraw;
    functions->bmp_draw = bmpDraw;
    functions->bmp_read = bmpRead;
    functions->bmp_free = bmpFree;
    functions->draw_text = drawText;
    functions->udata_init = userData;
    functions->udata_copy = userData;
    functions->udata_set = userData;
    functions->udata_free = userData;
    functions->region_frame = regionFrame;
    functions->region_paint = regionPaint;
    functions->region_clip = regionClip;

    // Filled in once the API exists; the library frees what it allocated with the API.
    auto** slot = static_cast<Recorder**>(wmf_malloc(api, sizeof(Recorder*)));
    if (slot) {
        *slot = nullptr;
    }
    api->device_data = slot;
    auto* fonts = static_cast<wmfFontData*>(wmf_malloc(api, sizeof(wmfFontData)));
    if (fonts) {
        fonts->map = mapFont;
        fonts->stringwidth = stringWidth;
        fonts->user_data = nullptr;
    }
    api->font_data = fonts;
}

// The player sizes its buffers by what the metafile's header claims; a header that claims more than
// the metafile holds would have it allocate gigabytes, so such a metafile is refused before it plays.
bool headerIsSound(const QByteArray& wmf) {
    // The placeable header, when its key leads, puts the standard header 22 bytes in; within that
    // header the type is at 0, its size in words at 2 and the largest record's size in words at
    // 12.
    constexpr quint32 kPlaceableKey = 0x9ac6cdd7;
    constexpr qsizetype kPlaceableHeader = 22;
    constexpr qsizetype kHeader = 18;
    const auto* bytes = reinterpret_cast<const uchar*>(wmf.constData());
    qsizetype at = 0;
    if (wmf.size() >= 4 && qFromLittleEndian<quint32>(bytes) == kPlaceableKey) {
        at = kPlaceableHeader;
    }
    if (wmf.size() < at + kHeader) {
        return false;
    }
    const quint16 type = qFromLittleEndian<quint16>(bytes + at);
    const quint16 headerWords = qFromLittleEndian<quint16>(bytes + at + 2);
    const quint32 largestRecordWords = qFromLittleEndian<quint32>(bytes + at + 12);
    // A record needs at least three words for its size and function; a 100-byte metafile with no
    // placeable header passes with a largest record of 40 words (80 bytes) and is refused at 60
    // words (120 bytes).
    return (type == 1 || type == 2) && headerWords == kHeader / 2 && largestRecordWords >= 3 &&
           qint64(largestRecordWords) * 2 <= wmf.size() - at;
}

} // namespace

std::optional<QPicture> fromWmf(const QByteArray& wmf) {
    // The size cap and header check come before any allocation by the player.
    if (wmf.size() > kLargestMetafile || !headerIsSound(wmf)) {
        return std::nullopt;
    }
    wmfAPI_Options options{};
    options.function = setUpDevice;
    wmfAPI* api = nullptr;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_lite_create(&api, flags, &options) != wmf_E_None || !api || !api->device_data ||
        !api->font_data) {
        // The API may exist even when its setup allocations failed, and is destroyed then too.
        if (api) {
            wmf_lite_destroy(api);
        }
        return std::nullopt;
    }
    // The slot points at this stack Recorder from here on; the API is destroyed below before the
    // Recorder, and its bitmaps, go out of scope.
    Recorder recorder;
    *static_cast<Recorder**>(api->device_data) = &recorder;
    QByteArray bytes = wmf; // the player takes a buffer it may write to
    wmfD_Rect bounds{};
    // The scan yields the bounds of what the metafile draws, needed to size and place the picture
    // before anything is recorded.
    bool played =
        wmf_mem_open(api, reinterpret_cast<unsigned char*>(bytes.data()), long(bytes.size())) == wmf_E_None &&
        wmf_scan(api, 0, &bounds) == wmf_E_None;
    const QRectF frame = rectOf(bounds.TL, bounds.BR);
    played = played && frame.width() > 0.0 && frame.height() > 0.0 && std::isfinite(frame.width()) &&
             std::isfinite(frame.height());
    QRect pictureBounds;
    if (played) {
        // A frame 2000 by 1000 gives 5 units per device unit and picture bounds 10000 by 5000.
        recorder.unitsPerDeviceUnit = kPictureUnits / std::max(frame.width(), frame.height());
        pictureBounds = QRect(0, 0, static_cast<int>(std::ceil(frame.width() * recorder.unitsPerDeviceUnit)),
                              static_cast<int>(std::ceil(frame.height() * recorder.unitsPerDeviceUnit)));
        recorder.painter.begin(&recorder.picture);
        recorder.painter.scale(recorder.unitsPerDeviceUnit, recorder.unitsPerDeviceUnit);
        // The translation is applied after the scaling, so it is in device units: a frame whose
        // top-left is (300, 200) puts that point at the picture's origin.
        recorder.painter.translate(-frame.topLeft());
        played = wmf_play(api, 0, &bounds) == wmf_E_None;
        recorder.painter.end();
    }
    // Closing and destroying happen whether or not the metafile played.
    wmf_mem_close(api);
    wmf_lite_destroy(api);
    // An empty recording leaves the picture null, and that counts as no drawing.
    if (!played || recorder.picture.isNull()) {
        return std::nullopt;
    }
    // The frame is the window the metafile set, where it set one; what it draws past that is cut off
    // where the picture is shown, as its writer saw it.
    if (!recorder.window.isEmpty()) {
        const double units = recorder.unitsPerDeviceUnit;
        // With a window of 2000 by 1000 at the origin, a frame top-left of (300, 200) and 5 units,
        // the bounds are (-1500, -1000) at 10000 by 5000; toAlignedRect widens any fraction to
        // whole units.
        pictureBounds =
            QRectF((recorder.window.topLeft() - frame.topLeft()) * units, recorder.window.size() * units)
                .toAlignedRect();
    }
    recorder.picture.setBoundingRect(pictureBounds);
    return recorder.picture;
}

} // namespace MetafilePicture

} // namespace DrawingViewer
