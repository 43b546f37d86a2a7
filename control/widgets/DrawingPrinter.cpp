/*
 * Prints a range of drawing pages, each fitted and centred in the printer's printable area, either
 * behind a print dialog or without one. printWithDialog lets the user pick the printer and range
 * and turns the dialog's 1-based pages into 0-based indices. It also supplies a progress callback
 * that drives a progress dialog. print clamps the range, makes the copies the driver does not, and
 * sets each sheet's orientation from its page's shape. It then paints every page through
 * PagePainter in printing mode. A false from the callback, or a new page the printer refuses,
 * aborts the job.
 */
#include "control/widgets/DrawingPrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>

namespace DrawingViewer {

namespace {

QPageLayout::Orientation orientationOf(const DrawingPage& page) {
    return page.sizeInches.width() > page.sizeInches.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait;
}

// The page fitted into the printable area and centred, in device pixels.
void paintPage(QPainter& painter, QPrinter& printer, const DrawingPage& page, PagePainter& pagePainter) {
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF room(0, 0, area.width(), area.height()); // the painter's origin is the area's corner
    const QSizeF inches = page.sizeInches;
    if (inches.width() <= 0.0 || inches.height() <= 0.0) {
        return;
    }
    // Uniform scale, in device pixels per inch, that fits the whole page: an 8.5 x 11 inch page in
    // a 4800 x 6600 pixel area takes min(564.7, 600) = 564.7.
    const double scale = std::min(room.width() / inches.width(), room.height() / inches.height());
    painter.save();
    // Centres the scaled page: in that example the page is 6211.8 pixels high, so it starts (6600
    // - 6211.8) / 2 = 194.1 pixels down.
    painter.translate(room.center() - QPointF(inches.width(), inches.height()) * scale / 2.0);
    painter.scale(scale, scale);
    // Clipped in page inches after the scale, so anything drawn past the page's edge is cut off.
    painter.setClipRect(QRectF(QPointF(0, 0), inches));
    PagePainter::Options options;
    options.showImagePlaceholders = false;
    options.printing = true;
    pagePainter.paint(painter, page, options);
    painter.restore();
}

} // namespace

bool DrawingPrinter::print(QPrinter& printer, const DrawingDocument& document, PagePainter& painter,
                           int first, int last, const Progress& progress) {
    if (document.pages.empty()) {
        return false;
    }
    const int pageCount = static_cast<int>(document.pages.size());
    first = std::clamp(first, 0, pageCount - 1);
    // The range is forced inside the document, and last is never below first: -3..99 on 5 pages
    // prints 0..4.
    last = std::clamp(last, first, pageCount - 1);
    // Copies the printer driver does not make itself are made here.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int total = (last - first + 1) * copies;
    // The first sheet's orientation is set before the painter begins; each later sheet's is set
    // just before its newPage.
    printer.setPageOrientation(orientationOf(document.pages[static_cast<size_t>(first)]));
    QPainter device;
    if (!device.begin(&printer)) {
        return false;
    }
    // Aborts the job and ends the painter; returns false so print reports failure.
    const auto abandon = [&] {
        printer.abort();
        device.end();
        return false;
    };
    int done = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (int index = first; index <= last; ++index) {
            const DrawingPage& page = document.pages[static_cast<size_t>(index)];
            // A sheet the printer refuses is an error of the job, not a page to paint nowhere.
            if (done > 0) {
                printer.setPageOrientation(orientationOf(page));
                if (!printer.newPage()) {
                    return abandon();
                }
            }
            paintPage(device, printer, page, painter);
            ++done;
            if (progress && !progress(done, total)) {
                return abandon();
            }
        }
    }
    // Success is whether the painter ends cleanly, which is when the job is finished.
    return device.end();
}

DrawingPrinter::Outcome DrawingPrinter::printWithDialog(QWidget* parent, const DrawingDocument& document,
                                                        PagePainter& painter, int currentPage) {
    if (document.pages.empty()) {
        // With no pages there is nothing to print, which is reported as Cancelled.
        return Outcome::Cancelled;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    const int pageCount = static_cast<int>(document.pages.size());
    // Offers the whole document as the default range.
    printer.setFromTo(1, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted) {
        return Outcome::Cancelled;
    }
    int first = 0;
    int last = pageCount - 1;
    // Any other choice in the dialog prints every page.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage() - 1;
        last = printer.toPage() - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // currentPage is taken as a 0-based index; print clamps it.
        first = last = currentPage;
    }
    // The maximum is a first guess; the callback resets it to print's total, which counts copies.
    QProgressDialog shown(tr("Printing..."), tr("Cancel"), 0, last - first + 1, parent);
    shown.setWindowModality(Qt::WindowModal);
    // The dialog appears only if printing takes longer than half a second.
    shown.setMinimumDuration(500);
    bool stopped = false;
    const bool printed = print(printer, document, painter, first, last, [&](int done, int total) {
        shown.setMaximum(total);
        shown.setValue(done);
        stopped = shown.wasCanceled();
        return !stopped;
    });
    // Failed only when print fails without the user having stopped it.
    return printed ? Outcome::Printed : stopped ? Outcome::Cancelled : Outcome::Failed;
}

} // namespace DrawingViewer
