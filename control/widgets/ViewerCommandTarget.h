#pragma once
// What the viewer's commands act on: the few things the window can be asked to do, so that the
// command table says what each command does without knowing the window.

namespace DrawingViewer {

class ViewerCommandTarget {
public:
    virtual ~ViewerCommandTarget() = default;

    virtual int currentPage() const = 0;
    virtual int pageCount() const = 0;
    virtual void showPage(int index) = 0;
    // By a factor about the middle of the view; to a zoom (0 fits the page); to the view's width.
    virtual void zoomBy(double factor) = 0;
    virtual void setZoomFromUser(double zoom) = 0;
    virtual void fitWidth() = 0;
    virtual void openFind() = 0;
    virtual void findStep(int direction) = 0;
    virtual void copySelection() = 0;
    // Follows the link of the shape under the context menu.
    virtual void followMenuLink() = 0;
    virtual void print() = 0;
    virtual void toggleGrid() = 0;
    virtual void toggleShapeDataPanel() = 0;
    virtual void showProperties() = 0;
    virtual void showHelp(int topic) = 0;
    virtual void showAbout() = 0;

protected:
    ViewerCommandTarget() = default;
    ViewerCommandTarget(const ViewerCommandTarget&) = default;
    ViewerCommandTarget& operator=(const ViewerCommandTarget&) = default;
};

} // namespace DrawingViewer
