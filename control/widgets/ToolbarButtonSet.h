#pragma once
// The buttons of the viewer's toolbar, in order, and their textual form, the ToolbarButtons property:
// button names separated by commas, "|" for a separator, e.g. "ZoomIn,ZoomOut,FitPage,|,NextPage".
// A name followed by ":Text" shows the button's text beside its icon ("Find:Text"). Unknown names
// are skipped; a version from before ":Text" knows no name so marked, and drops those buttons. An
// empty string means the default set and "None" means no buttons.

#include <QString>
#include <QStringList>
#include <vector>

namespace DrawingViewer {

enum class ToolbarButton {
    ZoomIn,
    ZoomOut,
    FitPage,
    FitWidth,
    ActualSize,
    PreviousPage,
    NextPage,
    Find,
    Print,
    Grid,
    Properties,
    Help,
    Separator
};

// A button's text, icon and key are its command's, in ViewerCommandTable.
struct ToolbarButtonRow {
    ToolbarButton button;
    const char* name; // in the string form
};

class ToolbarButtonSet {
public:
    static ToolbarButtonSet parse(const QString& text);
    static ToolbarButtonSet defaults();
    QString format() const;

    const std::vector<ToolbarButton>& buttons() const { return m_buttons; }
    bool contains(ToolbarButton button) const;
    // Whether a shown button shows its text beside its icon.
    bool showsText(ToolbarButton button) const;
    void setShowsText(ToolbarButton button, bool shown);
    // Shows a hidden button at its place in the default order, or hides a shown one.
    void toggle(ToolbarButton button);

    // Every button a user can choose, in the default order, and its name in the string form.
    static const std::vector<ToolbarButton>& choosable();
    static QString nameOf(ToolbarButton button);
    static const ToolbarButtonRow& rowOf(ToolbarButton button);

    bool operator==(const ToolbarButtonSet&) const = default;

private:
    std::vector<ToolbarButton> m_buttons;
    std::vector<ToolbarButton> m_withText; // shown buttons that show their text too
};

} // namespace DrawingViewer
