#pragma once
// The viewer control's interface as the host and the control both speak it: the class identifier
// it is registered under, the DISPIDs of its members, and the event it raises.

#include "framework/AfxTypes.h"

namespace ViewerInterface {

inline constexpr char kClassId[] = "{F8CF7A98-2C45-4C8D-9151-2D716989DDAB}";

namespace Dispid {
// Methods.
constexpr DISPID LoadDocument = 0x60020034;
constexpr DISPID CloseDocument = 0x6002003A;
constexpr DISPID ShowViewerAbout = 0x6002002C;
constexpr DISPID ShowViewerHelp = 0x6002002E;
constexpr DISPID ShowViewerProperties = 0x6002002F;
// Properties.
constexpr DISPID CloseAllowed = 8;
constexpr DISPID ToolbarVisible = 28;
constexpr DISPID ToolbarButtons = 31;
constexpr DISPID ToolbarCustomizable = 32;
constexpr DISPID AlertsEnabled = 1;
constexpr DISPID BackColor = DISPID_BACKCOLOR;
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
// Events: raised when the user changes the toolbar's buttons.
constexpr DISPID ToolbarButtonsChanged = 6;
} // namespace Dispid

} // namespace ViewerInterface
