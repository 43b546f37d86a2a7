#pragma once
// Printing a drawing: each page on a sheet of its own, fitted into the printable area and centred,
// turned to landscape when the page is wider than tall, and drawn as vectors by the same painter the
// view uses. A PDF file is just another printer.

#include "control/model/DrawingDocument.h"
#include "control/paint/PagePainter.h"

#include <QCoreApplication>
#include <functional>

class QPrinter;
class QWidget;

namespace DrawingViewer {

class DrawingPrinter {
    Q_DECLARE_TR_FUNCTIONS(DrawingViewer::DrawingPrinter)

public:
    // Told after each page how many of how many are done; returns false to stop.
    using Progress = std::function<bool(int done, int total)>;

    // Prints pages `first` to `last` (0-based, inclusive, clamped to the document) as many times as
    // the printer's copy count says the program must. False when nothing could be started, when the
    // printer refused a further sheet, or when `progress` stopped it (the job is then aborted).
    static bool print(QPrinter& printer, const DrawingDocument& document, PagePainter& painter, int first,
                      int last, const Progress& progress = {});
    enum class Outcome { Printed, Cancelled, Failed };
    // The desktop's print dialog with the page range and copies, then the printing with its progress
    // and a Cancel button.
    static Outcome printWithDialog(QWidget* parent, const DrawingDocument& document, PagePainter& painter,
                                   int currentPage);
};

} // namespace DrawingViewer
