#pragma once
// The oracle of the viewer control's interface for the tests.

#include "framework/AfxTypes.h"

namespace test {

// The viewer's class identifier and dispatch identifiers, written down here independently of the
// program's own constants, so a wrong number in the program shows as a failing test.
inline constexpr const char* kViewerClassId = "{F8CF7A98-2C45-4C8D-9151-2D716989DDAB}";

namespace Dispid {
constexpr DISPID LoadDocument = 0x60020034;
constexpr DISPID CloseDocument = 0x6002003A;
constexpr DISPID ShowViewerAbout = 0x6002002C;
constexpr DISPID ShowViewerHelp = 0x6002002E;
constexpr DISPID ShowViewerProperties = 0x6002002F;
constexpr DISPID CloseAllowed = 8;
constexpr DISPID ToolbarVisible = 28;
constexpr DISPID ToolbarButtons = 31;
constexpr DISPID ToolbarCustomizable = 32;
constexpr DISPID AlertsEnabled = 1;
constexpr DISPID BackColor = -501;
constexpr DISPID ContextMenuEnabled = 3;
constexpr DISPID GridVisible = 9;
constexpr DISPID HighQualityRender = 10;
constexpr DISPID MarkupOverlaysVisible = 46;
constexpr DISPID PageColor = 16;
constexpr DISPID PageVisible = 19;
constexpr DISPID PageTabsVisible = 30;
constexpr DISPID PreviewMode = 53;
constexpr DISPID PropertyDialogEnabled = 20;
constexpr DISPID ScrollbarsVisible = 21;
constexpr DISPID SizeGripVisible = 26;
constexpr DISPID Zoom = 29;
// The viewer's only event: the user changed the buttons of its toolbar.
constexpr DISPID ToolbarButtonsChangedEvent = 6;
} // namespace Dispid

} // namespace test
