/*
 * Builds the properties dialog's tabs: Display options, Document facts, Layers and Markup. Each
 * edit goes to change(), which updates the dialog's copy of the options and emits the whole set at
 * once. Later edits therefore build on earlier ones, and the host applies each as it happens.
 * Toolbar text settings and layer changes leave through their own signals instead. Closing only
 * ends the dialog, since nothing waits to be applied.
 */
#include "control/widgets/ViewerPropertiesDialog.h"

#include "control/widgets/LayersPropertiesPage.h"
#include "control/widgets/MarkupPropertiesPage.h"
#include "control/widgets/OpenDrawing.h"
#include "control/widgets/ViewerIcon.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace DrawingViewer {

namespace {

// A check box's label, untranslated, and the DisplayOptions member it reads and writes.
struct BooleanOption {
    const char* label;
    bool DisplayOptions::*field;
};

// The Display tab's check boxes, in this order. Adding a bool option here adds its box with no
// other code.
constexpr BooleanOption kBooleanOptions[] = {
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Show toolbar"),
     &DisplayOptions::toolbarVisible},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Show page tabs"),
     &DisplayOptions::pageTabsVisible},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Show scroll bars"),
     &DisplayOptions::scrollbarsVisible},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Show grid"), &DisplayOptions::gridVisible},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Show page"), &DisplayOptions::pageVisible},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "High quality rendering"),
     &DisplayOptions::highQualityRender},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Show alerts"),
     &DisplayOptions::alertsEnabled},
};

// A colour row's label and the COLORREF member its button edits.
struct ColorOption {
    const char* label;
    COLORREF DisplayOptions::*field;
};

// Colour options are shown after all the check boxes, in this order.
constexpr ColorOption kColorOptions[] = {
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Page colour"), &DisplayOptions::pageColor},
    {QT_TRANSLATE_NOOP("DrawingViewer::ViewerPropertiesDialog", "Background colour"),
     &DisplayOptions::backColor},
};

// Shows the colour as a 32×14 pixmap on the button.
void paintSwatch(QPushButton* button, COLORREF value) {
    QPixmap swatch(32, 14);
    swatch.fill(DisplayOptions::colorOf(value));
    button->setIcon(QIcon(swatch));
}

} // namespace

ViewerPropertiesDialog::ViewerPropertiesDialog(const DisplayOptions& options, double zoomInForce,
                                               const OpenDrawing* drawing, int currentPage, QWidget* parent)
    : QDialog(parent), m_options(options), m_zoomInForce(zoomInForce), m_drawing(drawing),
      m_currentPage(currentPage) {
    setWindowTitle(tr("Drawing Viewer Properties"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setUsesScrollButtons(false); // the dialog is as wide as its tabs, none hidden behind arrows
    tabs->addTab(createOptionsPage(), viewerIcon(QStringLiteral("video-display")), tr("Display"));
    tabs->addTab(createDocumentPage(), viewerIcon(QStringLiteral("document-properties")), tr("Document"));
    // The layers page's signal is passed on as the dialog's own.
    auto* layers = new LayersPropertiesPage(drawing, currentPage, this);
    connect(layers, &LayersPropertiesPage::layerChanged, this, &ViewerPropertiesDialog::layerChanged);
    tabs->addTab(layers, viewerIcon(QStringLiteral("view-paged")), tr("Layers"));
    auto* markup = new MarkupPropertiesPage(drawing, m_options.markupOverlaysVisible, this);
    // The Markup tab's toggle goes through change() like the Display options, so the host sees a
    // full options set.
    connect(markup, &MarkupPropertiesPage::showMarkupChanged, this, [this](bool shown) {
        DisplayOptions options = m_options;
        options.markupOverlaysVisible = shown;
        change(options);
    });
    tabs->addTab(markup, viewerIcon(QStringLiteral("edit-comment")), tr("Markup"));
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close is tied to accept because every change is already applied and there is nothing to
    // undo.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// The dialog's copy holds the zoom as saneZoom leaves it, while the signal carries the options as
// given. ViewerWidget::setOptions applies saneZoom itself.
void ViewerPropertiesDialog::change(const DisplayOptions& options) {
    m_options = options;
    m_options.zoom = DisplayOptions::saneZoom(options.zoom); // as the viewer keeps it
    emit optionsChanged(options);
}

QWidget* ViewerPropertiesDialog::createOptionsPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const BooleanOption& option : kBooleanOptions) {
        auto* box = new QCheckBox(tr(option.label), page);
        // Set before the connect, so filling in the initial state emits nothing.
        box->setChecked(m_options.*option.field);
        // The lambda keeps the member pointer, so one lambda serves every row of the table.
        connect(box, &QCheckBox::toggled, this, [this, field = option.field](bool on) {
            DisplayOptions options = m_options;
            options.*field = on;
            change(options);
        });
        form->addRow(box);
    }
    for (const ColorOption& option : kColorOptions) {
        auto* button = new QPushButton(tr("Choose..."), page);
        paintSwatch(button, m_options.*option.field);
        connect(button, &QPushButton::clicked, this, [this, button, field = option.field] {
            // getColor is modal. It returns an invalid colour on cancel, which leaves the options
            // and the swatch as they were.
            const QColor chosen = QColorDialog::getColor(DisplayOptions::colorOf(m_options.*field), this);
            if (chosen.isValid()) {
                DisplayOptions options = m_options;
                options.*field = DisplayOptions::colorRefOf(chosen);
                change(options);
                paintSwatch(button, options.*field);
            }
        });
        form->addRow(tr(option.label), button);
    }
    form->addRow(createButtonTextsBox(page));
    // Percent, from 0 to kMaxZoom×100. At 0 the box shows "Fit page", matching a zoom of 0.
    auto* zoom = new QDoubleSpinBox(page);
    zoom->setRange(0.0, DisplayOptions::kMaxZoom * 100.0);
    zoom->setSuffix(QStringLiteral(" %"));
    zoom->setSpecialValueText(tr("Fit page"));
    // Starts at the view's zoom in force, not the option: 1.5 shows 150 %. Set before the connect,
    // so opening the dialog does not send a change.
    zoom->setValue(m_zoomInForce * 100.0);
    connect(zoom, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        DisplayOptions options = m_options;
        // 150 % becomes a zoom of 1.5, and 0 becomes 0, which fits the page.
        options.zoom = percent / 100.0;
        change(options);
    });
    form->addRow(tr("Zoom"), zoom);
    return page;
}

// On when every shown toolbar button shows its text beside its icon; switching it sets all of them.
QCheckBox* ViewerPropertiesDialog::createButtonTextsBox(QWidget* page) {
    auto* box = new QCheckBox(tr("Show texts beside toolbar icons"), page);
    const ToolbarButtonSet buttons = ToolbarButtonSet::parse(m_options.toolbarButtons);
    // Stays false with no non-separator buttons. Otherwise it ends true only if each shows its
    // text. For [Zoom In with text, Separator, Print without] it becomes true, then false at
    // Print, and the loop stops.
    bool all = false;
    for (const ToolbarButton button : buttons.buttons()) {
        if (button != ToolbarButton::Separator) {
            all = buttons.showsText(button);
            if (!all) {
                break;
            }
        }
    }
    box->setChecked(all);
    connect(box, &QCheckBox::toggled, this, [this](bool on) {
        ToolbarButtonSet buttons = ToolbarButtonSet::parse(m_options.toolbarButtons);
        // Walks a copy of the list, so setShowsText changing the set cannot disturb the walk.
        // Separators are passed to it as well.
        for (const ToolbarButton button : std::vector<ToolbarButton>(buttons.buttons())) {
            buttons.setShowsText(button, on);
        }
        // Kept in the dialog's copy so later options changes carry the new buttons. It goes out
        // through toolbarButtonsChosen rather than optionsChanged.
        m_options.toolbarButtons = buttons.format();
        emit toolbarButtonsChosen(buttons);
    });
    return box;
}

QWidget* ViewerPropertiesDialog::createDocumentPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    if (!m_drawing) {
        form->addRow(new QLabel(tr("No drawing is shown."), page));
        return page;
    }
    const DrawingDocument* document = &m_drawing->document();
    const QFileInfo info(m_drawing->location());
    // The whole location stands in when it has no file name part.
    form->addRow(tr("Name"), new QLabel(info.fileName().isEmpty() ? m_drawing->location() : info.fileName()));
    const QString suffix = info.suffix().toUpper();
    // The upper-cased suffix, for example VSDX for "plan.vsdx", is put in the stencil or drawing
    // text.
    form->addRow(tr("Format"), new QLabel(document->isStencil ? tr("Visio stencil (%1)").arg(suffix)
                                                              : tr("Visio drawing (%1)").arg(suffix)));
    form->addRow(tr("Pages"), new QLabel(QString::number(document->pages.size())));
    if (!document->pages.empty()) {
        // The current page clamped into range: 7 with 3 pages shows page index 2. The empty check
        // above keeps the upper bound from being −1.
        const DrawingPage& shown = document->pages[static_cast<size_t>(
            std::clamp(m_currentPage, 0, static_cast<int>(document->pages.size()) - 1))];
        form->addRow(tr("Page"), new QLabel(shown.name));
        // Inches to two places, and millimetres as inches×25.4 with none: 8.5 × 11 in gives 216 ×
        // 279 mm.
        form->addRow(tr("Page size"), new QLabel(tr("%1 × %2 in (%3 × %4 mm)")
                                                     .arg(shown.sizeInches.width(), 0, 'f', 2)
                                                     .arg(shown.sizeInches.height(), 0, 'f', 2)
                                                     .arg(shown.sizeInches.width() * 25.4, 0, 'f', 0)
                                                     .arg(shown.sizeInches.height() * 25.4, 0, 'f', 0)));
    }
    return page;
}

} // namespace DrawingViewer
