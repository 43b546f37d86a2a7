#pragma once
// The buttons of the viewer's toolbar, in order, and their textual form, the ToolbarButtons property:
// button names separated by commas, "|" for a separator, e.g. "ZoomIn,ZoomOut,FitPage,|,NextPage".
// Unknown names are skipped; an empty string means the default set and "None" means no buttons.

#include <QString>
#include <QStringList>
#include <vector>

enum class ToolbarButton {
    ZoomIn,
    ZoomOut,
    FitPage,
    FitWidth,
    ActualSize,
    PreviousPage,
    NextPage,
    Grid,
    Properties,
    Help,
    Separator
};

class ToolbarButtonSet {
public:
    static ToolbarButtonSet Parse(const QString& text);
    static ToolbarButtonSet Default();
    QString Format() const;

    const std::vector<ToolbarButton>& Buttons() const { return m_buttons; }
    bool Contains(ToolbarButton button) const;
    // Shows a hidden button at its place in the default order, or hides a shown one.
    void Toggle(ToolbarButton button);

    // Every button a user can choose, in the default order, and its name in the string form.
    static const std::vector<ToolbarButton>& Choosable();
    static QString NameOf(ToolbarButton button);

    bool operator==(const ToolbarButtonSet&) const = default;

private:
    std::vector<ToolbarButton> m_buttons;
};
