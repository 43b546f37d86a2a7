#pragma once
// Reads a drawing through libvisio into a DrawingDocument, from a local file or from bytes fetched
// elsewhere. Knows nothing of widgets.

#include "control/model/DrawingDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace DrawingViewer {

struct ImportResult {
    enum class Failure { None, NotFound, Unreadable, NotADrawing, Damaged };
    std::optional<DrawingDocument> document; // set exactly when failure is None
    Failure failure = Failure::None;
    bool succeeded() const { return document.has_value(); }
};

namespace DocumentImporter {

ImportResult importFile(const QString& path);
// `name` is the file name the bytes came under, if known: a stencil's masters are read as its pages.
ImportResult importBytes(const QByteArray& bytes, const QString& name = {});
// Whether a file of this name is a stencil (.vss, .vssx, .vssm, .vsx).
bool isStencilName(const QString& name);

} // namespace DocumentImporter

} // namespace DrawingViewer
