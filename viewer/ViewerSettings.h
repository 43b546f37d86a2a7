#pragma once
// The viewer's display options that persist in the profile section "Visio": one table, applied from
// the profile when the viewer is created, and partly written back when the view is destroyed.

#include "control/dispatch/ViewerInterface.h"
#include "framework/AfxTypes.h"

#include <array>

class CVisioCtrl;
class CWinApp;

enum class ViewerSettingType { Boolean, Colour, String, Zoom };

struct ViewerSetting {
    const char* profileName;
    DISPID dispid;
    ViewerSettingType type;
    bool savedAtDestruction;
};

inline constexpr const char* kViewerSettingsSection = "Visio";

// In the order they are applied.
inline constexpr std::array<ViewerSetting, 17> kViewerSettings{{
    {"ToolbarVisible", ViewerInterface::Dispid::ToolbarVisible, ViewerSettingType::Boolean, true},
    {"ToolbarButtons", ViewerInterface::Dispid::ToolbarButtons, ViewerSettingType::String, false},
    {"ToolbarCustomizable", ViewerInterface::Dispid::ToolbarCustomizable, ViewerSettingType::Boolean, false},
    {"AlertsEnabled", ViewerInterface::Dispid::AlertsEnabled, ViewerSettingType::Boolean, true},
    {"BackColor", ViewerInterface::Dispid::BackColor, ViewerSettingType::Colour, true},
    {"ContextMenuEnabled", ViewerInterface::Dispid::ContextMenuEnabled, ViewerSettingType::Boolean, false},
    {"GridVisible", ViewerInterface::Dispid::GridVisible, ViewerSettingType::Boolean, true},
    {"HighQualityRender", ViewerInterface::Dispid::HighQualityRender, ViewerSettingType::Boolean, true},
    {"MarkupOverlaysVisible", ViewerInterface::Dispid::MarkupOverlaysVisible, ViewerSettingType::Boolean,
     true},
    {"PageColor", ViewerInterface::Dispid::PageColor, ViewerSettingType::Colour, true},
    {"PageVisible", ViewerInterface::Dispid::PageVisible, ViewerSettingType::Boolean, true},
    {"PageTabsVisible", ViewerInterface::Dispid::PageTabsVisible, ViewerSettingType::Boolean, true},
    {"PreviewMode", ViewerInterface::Dispid::PreviewMode, ViewerSettingType::Boolean, false},
    {"PropertyDialogEnabled", ViewerInterface::Dispid::PropertyDialogEnabled, ViewerSettingType::Boolean,
     false},
    {"ScrollbarsVisible", ViewerInterface::Dispid::ScrollbarsVisible, ViewerSettingType::Boolean, true},
    {"SizeGripVisible", ViewerInterface::Dispid::SizeGripVisible, ViewerSettingType::Boolean, true},
    {"Zoom", ViewerInterface::Dispid::Zoom, ViewerSettingType::Zoom, false},
}};

// For every option: the viewer's value serves as the default of the profile read, and the result
// is put back to the viewer. A failing viewer call raises and ends the loop.
void ApplyStoredSettings(CVisioCtrl& viewer, CWinApp& app);

// Reads each option saved at destruction from the viewer and writes it; a failing viewer call
// raises, and the options after it are not written.
void SaveViewerSettings(CVisioCtrl& viewer, CWinApp& app);

// The whole-number default the profile read of Zoom gets from the viewer's zoom: truncated toward
// zero; a zoom with no such value (not a number, out of range) counts as 0, the whole page.
int ZoomProfileDefault(double zoom);
