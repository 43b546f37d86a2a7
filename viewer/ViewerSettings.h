#pragma once
// The viewer's display options that persist in the profile section "Visio": one table, applied from
// the profile when the viewer is created, and partly written back when the view is destroyed.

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
    {"ToolbarVisible", 28, ViewerSettingType::Boolean, true},
    {"ToolbarButtons", 31, ViewerSettingType::String, false},
    {"ToolbarCustomizable", 32, ViewerSettingType::Boolean, false},
    {"AlertsEnabled", 1, ViewerSettingType::Boolean, true},
    {"BackColor", DISPID_BACKCOLOR, ViewerSettingType::Colour, true},
    {"ContextMenuEnabled", 3, ViewerSettingType::Boolean, false},
    {"GridVisible", 9, ViewerSettingType::Boolean, true},
    {"HighQualityRender", 10, ViewerSettingType::Boolean, true},
    {"MarkupOverlaysVisible", 46, ViewerSettingType::Boolean, true},
    {"PageColor", 16, ViewerSettingType::Colour, true},
    {"PageVisible", 19, ViewerSettingType::Boolean, true},
    {"PageTabsVisible", 30, ViewerSettingType::Boolean, true},
    {"PreviewMode", 53, ViewerSettingType::Boolean, false},
    {"PropertyDialogEnabled", 20, ViewerSettingType::Boolean, false},
    {"ScrollbarsVisible", 21, ViewerSettingType::Boolean, true},
    {"SizeGripVisible", 26, ViewerSettingType::Boolean, true},
    {"Zoom", 29, ViewerSettingType::Zoom, false},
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
