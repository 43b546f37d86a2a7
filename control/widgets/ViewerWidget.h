#pragma once
// The viewer control's window: its own toolbar, the page view, the find bar and the page tabs, driven
// by the display options, and its own keys for finding, copying and printing. Owns the document
// shown. The dispatch adapter calls it; it knows nothing of the dispatch interface.

#include "control/model/DrawingDocument.h"
#include "control/paint/PagePainter.h"
#include "control/widgets/DisplayOptions.h"
#include "control/widgets/DocumentSearch.h"
#include "control/widgets/ToolbarButtonSet.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QTabBar;
class QToolBar;

namespace DrawingViewer {

class FindBar;
class FindController;
class PageView;

class ViewerHelpWindow;

class ViewerWidget : public QWidget {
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
    bool hasDocument() const { return m_document.has_value(); }
    const DrawingDocument* document() const { return m_document ? &*m_document : nullptr; }
    QString documentLocation() const { return m_location; }

    int currentPage() const { return m_currentPage; }
    void showPage(int index);

    void showAbout();
    void showHelp(int topic);
    void showProperties();

    // Opens the find bar, focused.
    void openFind();
    // Goes to the next (+1) or previous (-1) match of the find bar's text, across pages.
    void findStep(int direction);
    const DocumentSearch& search() const;
    // Selects the text frame a click at `inches` on the current page selects (see TextFrameOutline).
    void selectAt(QPointF inches);
    // The selected text frame's text; empty when nothing is selected.
    QString selectedText() const;
    // Puts the selected text on the clipboard; with nothing selected it does nothing.
    void copySelection();
    // The print dialog, then the printing.
    void print();

    // The toolbar's buttons as the user chose them (the toolbar's menu, the properties dialog).
    void setToolbarButtonsByUser(const ToolbarButtonSet& buttons);

    PageView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolbar; }
    QTabBar* pageTabs() const { return m_tabs; }
    FindBar* findBar() const { return m_findBar; }

signals:
    // The user showed or hid a toolbar button; never raised by SetOptions.
    void toolbarButtonsChangedByUser();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createToolbar();
    void createPageArea();
    void createKeys();
    void clearSelection();
    void rebuildToolbarButtons();
    void applyOptions();
    void rebuildTabs();
    void showContextMenu(QPoint globalPos);
    void showToolbarMenu(QPoint globalPos);
    void triggerButton(ToolbarButton button);
    void setZoomFromUser(double zoom);

    DisplayOptions m_options;
    std::optional<DrawingDocument> m_document;
    QString m_location;
    int m_currentPage = 0;
    PagePainter m_painter;
    QToolBar* m_toolbar = nullptr;
    PageView* m_view = nullptr;
    QTabBar* m_tabs = nullptr;
    FindBar* m_findBar = nullptr;
    FindController* m_find = nullptr;
    int m_selectedItem = -1; // among the current page's items
    QWidget* m_bottomRow = nullptr;
    QPointer<ViewerHelpWindow> m_help;
    bool m_loading = false;
};

} // namespace DrawingViewer
