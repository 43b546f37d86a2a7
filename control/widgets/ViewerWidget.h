#pragma once
// The viewer control's window. It composes its parts (the toolbar, the page view, the find bar,
// the page tabs, the context menu and the keys, all built from the command table) and routes
// between them, applies the display options, and owns the drawing shown. The dispatch adapter
// calls it; it knows nothing of the dispatch interface.

#include "control/model/DrawingDocument.h"
#include "control/widgets/DisplayOptions.h"
#include "control/widgets/DocumentSearch.h"
#include "control/widgets/FindController.h"
#include "control/widgets/OpenDrawing.h"
#include "control/widgets/PageTabs.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ToolbarButtonSet.h"
#include "control/widgets/ViewerCommand.h"
#include "control/widgets/ViewerCommandTarget.h"
#include "control/widgets/ViewerToolbar.h"

#include "control/model/ShapeContent.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QTabBar;
class QToolBar;

namespace DrawingViewer {

class DocumentOpening;
class FindBar;
class ContentPointer;
class ViewerHelpWindow;
class ViewerPropertiesDialog;
class ShapeDataPanel;

class ViewerWidget : public QWidget, public ViewerCommandTarget {
    Q_OBJECT
public:
    explicit ViewerWidget(QWidget* parent = nullptr);
    ~ViewerWidget() override;

    const DisplayOptions& options() const { return m_options; }
    void setOptions(const DisplayOptions& options);
    // The zoom in force: 0 while the page fits the window.
    double zoomInForce() const;

    // True when the drawing was read and is now shown; on failure the earlier one stays.
    bool loadDocument(const QString& location);
    void closeDocument();
    bool hasDocument() const { return m_drawing != nullptr; }
    const DrawingDocument* document() const { return m_drawing ? &m_drawing->document() : nullptr; }
    QString documentLocation() const { return m_drawing ? m_drawing->location() : QString(); }

    int currentPage() const override { return m_currentPage; }
    int pageCount() const override { return m_drawing ? m_drawing->pageCount() : 0; }
    void showPage(int index) override;

    void showAbout() override;
    void showHelp(int topic) override;
    void showProperties() override;
    // The properties dialog, its changes applied to this viewer as they are made.
    std::unique_ptr<ViewerPropertiesDialog> createPropertiesDialog();

    // Opens the find bar, focused.
    void openFind() override { m_find->open(); }
    // Goes to the next (+1) or previous (-1) match of the find bar's text, across pages.
    void findStep(int direction) override { m_find->step(direction); }
    const DocumentSearch& search() const { return m_find->search(); }
    // Selects the text frame a click at `inches` on the current page selects (see TextFrameOutline).
    void selectAt(QPointF inches);
    // The selected text frame's text; empty when nothing is selected.
    QString selectedText() const;
    // Puts the selected text on the clipboard; with nothing selected it does nothing.
    void copySelection() override;
    void followMenuLink() override;
    // The print dialog, then the printing.
    void print() override;

    void zoomBy(double factor) override;
    void setZoomFromUser(double zoom) override;
    void fitWidth() override { m_view->fitWidth(); }
    void toggleGrid() override;
    void toggleShapeDataPanel() override;
    // The shape the last click on the page selected, or none.
    const ContentShape* selectedShape() const;
    ShapeDataPanel* shapeDataPanel() const { return m_shapeData; }

    // The toolbar's buttons as the user chose them (the toolbar's menu, the properties dialog).
    void setToolbarButtonsByUser(const ToolbarButtonSet& buttons);

    PageView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolbar; }
    QTabBar* pageTabs() const { return m_tabs->tabBar(); }
    FindBar* findBar() const { return m_findBar; }

signals:
    // The user showed or hid a toolbar button; never raised by SetOptions.
    void toolbarButtonsChangedByUser();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createParts();
    void connectParts();
    void applyOptions();
    // Shows `drawing` (or none) in place of the one shown, from its first page.
    void showDrawing(std::unique_ptr<OpenDrawing> drawing);
    void showContextMenu(QPoint globalPos);
    void run(ViewerCommand command);
    // The comments of the current page marked over it while the options show markup.
    void showCommentMarkers();
    void openLinkedDrawing(const QString& location, const QString& subAddress);

    DisplayOptions m_options;
    std::unique_ptr<OpenDrawing> m_drawing;
    std::unique_ptr<DocumentOpening> m_opening;
    int m_currentPage = 0;
    ViewerToolbar* m_toolbar = nullptr;
    PageView* m_view = nullptr;
    PageTabs* m_tabs = nullptr;
    FindBar* m_findBar = nullptr;
    FindController* m_find = nullptr;
    ContentPointer* m_pointer = nullptr;
    ShapeDataPanel* m_shapeData = nullptr;
    QPointer<ViewerHelpWindow> m_help;
};

} // namespace DrawingViewer
