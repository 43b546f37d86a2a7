#pragma once
// What the drawing holds besides its picture: every page of the file with its layers and shapes, and
// the reviewers' comments. Empty for a drawing whose content could not be read; its picture stays.

#include "control/model/ContentPage.h"
#include "control/model/DrawingComment.h"

#include <QPointF>
#include <QString>
#include <vector>

namespace DrawingViewer {

struct DocumentContent {
    std::vector<ContentPage> pages;
    std::vector<DrawingComment> comments;

    // The topmost shown shape of content page `page` whose bounds hold `pointInches` (from the page's
    // top-left), a group's member before the group; nullptr where there is none.
    const ContentShape* shapeAt(int page, QPointF pointInches) const;
    // The shape at the point, or the nearest group around it, that has a link; nullptr for none.
    const ContentShape* linkedShapeAt(int page, QPointF pointInches) const;
    // The first shape of the page by that name, ignoring case; nullptr for none.
    const ContentShape* shapeNamed(int page, const QString& name) const;
    // The shape by its place among the page's shapes, checked; and a shape's place, or -1.
    const ContentShape* shape(int page, int index) const;
    int indexOf(int page, const ContentShape* shape) const;
    // Whether a shape is drawn on screen, or in print: a shape on layers is drawn unless every one of
    // its layers is hidden, or, in print, none of them prints.
    static bool isShown(const ContentPage& page, const ContentShape& shape, bool printing);
};

} // namespace DrawingViewer
