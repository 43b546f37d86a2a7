#include "render/PdfDocument.h"

#include "render/CommandTexts.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace DrawingViewer {

namespace PdfDocument {

namespace {

// A page of no size has no PDF page; a hundredth of an inch stands in for it.
QPageSize pageSizeOf(const DrawingPage& page) {
    const QSizeF inches(std::max(page.sizeInches.width(), 0.01), std::max(page.sizeInches.height(), 0.01));
    // Exact, or a page a little off a standard size would be given the standard one.
    return QPageSize(inches, QPageSize::Inch, page.name, QPageSize::ExactMatch);
}

} // namespace

bool write(PagePainter& pagePainter, const DrawingDocument& document, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    QPdfWriter writer(&file);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setTitle(document.title);
    writer.setPageLayout(QPageLayout(pageSizeOf(document.pages.front()), QPageLayout::Portrait, {}));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    const double unitsPerInch = writer.resolution();
    bool first = true;
    for (const DrawingPage& page : document.pages) {
        if (!first) {
            writer.setPageLayout(QPageLayout(pageSizeOf(page), QPageLayout::Portrait, {}));
            writer.newPage();
        }
        first = false;
        painter.save();
        painter.scale(unitsPerInch, unitsPerInch);
        PagePainter::Options options;
        options.printing = true; // a PDF is what is printed: non-printing layers stay out
        pagePainter.paint(painter, page, options);
        painter.restore();
    }
    painter.end();
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        error = CommandTexts::tr("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace PdfDocument

} // namespace DrawingViewer
