/*
 * Both functions walk kViewerSettings in table order, reaching each option through its dispid.
 * Applying reads the viewer's value first and uses it as the default of the profile read, so an
 * option never stored keeps the viewer's own value, and then sets the result back. Saving skips
 * entries not marked savedAtDestruction and writes every option as an integer: colours as their
 * value, all other types as 1 or 0 from a boolean read.
 */
#include "ViewerSettings.h"

#include "CVisioCtrl.h"

#include "framework/CWinApp.h"

#include <cmath>
#include <limits>

namespace {
QString name(const ViewerSetting& setting) {
    return QString::fromLatin1(setting.profileName);
}
const QString section() {
    return QString::fromLatin1(kViewerSettingsSection);
}
} // namespace

// Examples: 150.7 gives 150, -2.5 gives -2, and NaN, infinity or 1e12 give 0; the range is checked
// before the cast because converting an out-of-range double to int is undefined.
int ZoomProfileDefault(double zoom) {
    const double truncated = std::trunc(zoom);
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<std::int32_t>::min() ||
        truncated > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<int>(truncated);
}

void ApplyStoredSettings(CVisioCtrl& viewer, CWinApp& app) {
    for (const ViewerSetting& setting : kViewerSettings) {
        switch (setting.type) {
        case ViewerSettingType::Boolean: {
            const bool current = viewer.GetProperty(setting.dispid, VT_BOOL).toBool();
            // Any nonzero stored number counts as true.
            const UINT stored = app.GetProfileInt(section(), name(setting), current ? 1 : 0);
            viewer.SetProperty(setting.dispid, VT_BOOL, stored != 0);
            break;
        }
        case ViewerSettingType::Colour: {
            const uint current = viewer.GetProperty(setting.dispid, VT_COLOR).toUInt();
            // Colours are kept in the profile as integers; the viewer's colour is cast to int only
            // to serve as the default.
            const UINT stored = app.GetProfileInt(section(), name(setting), static_cast<int>(current));
            viewer.SetProperty(setting.dispid, VT_COLOR, stored);
            break;
        }
        case ViewerSettingType::String: {
            const QString current = viewer.GetProperty(setting.dispid, VT_BSTR).toString();
            viewer.SetProperty(setting.dispid, VT_BSTR,
                               app.GetProfileString(section(), name(setting), current));
            break;
        }
        case ViewerSettingType::Zoom: {
            const double current = viewer.GetProperty(setting.dispid, VT_R8).toDouble();
            // Zoom is kept as a whole number: a viewer zoom of 1.5 with nothing stored gives the
            // default 1, which is set back as 1.0.
            const UINT stored = app.GetProfileInt(section(), name(setting), ZoomProfileDefault(current));
            viewer.SetProperty(setting.dispid, VT_R8, static_cast<double>(stored));
            break;
        }
        }
    }
}

void SaveViewerSettings(CVisioCtrl& viewer, CWinApp& app) {
    for (const ViewerSetting& setting : kViewerSettings) {
        if (!setting.savedAtDestruction) {
            continue;
        }
        // Colour entries are read as VT_COLOR and cast to int; every other entry is read as
        // VT_BOOL.
        const int value = setting.type == ViewerSettingType::Colour
                              ? static_cast<int>(viewer.GetProperty(setting.dispid, VT_COLOR).toUInt())
                              : (viewer.GetProperty(setting.dispid, VT_BOOL).toBool() ? 1 : 0);
        app.WriteProfileInt(section(), name(setting), value);
    }
}
