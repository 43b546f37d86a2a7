/*
 * Maps the English string ids to texts: the application title, idle and indicator texts, the
 * open-file filter and dialog title, command prompts and system-menu prompts. Several command
 * texts hold a second part after a line break. The filter lists description and pattern pairs
 * separated by bars and ends with two bars. The template strings are not here; LanguageSet adds
 * them from the catalogue.
 */
#include "DrawletIdentity.h"
#include "ResourceTables.h"
#include "res/resource.h"

namespace {
// The English set has no prompts for the recent-file commands: their items show an empty status bar.
constexpr StringRow English[] = {
    {AFX_IDS_APP_TITLE, u8"" DRAWLET_NAME},
    {IDR_MAINFRAME, u8"" DRAWLET_NAME},
    {AFX_IDS_IDLEMESSAGE, u8"Ready"},
    {ID_INDICATOR_CAPS, u8"CAP"},
    {ID_INDICATOR_NUM, u8"NUM"},
    {ID_INDICATOR_SCRL, u8"SCRL"},
    {IDP_OLE_INIT_FAILED,
     u8"OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDS_OPEN_FILE_FILTER, u8"Visio Files|*.vsd;*.vsdx;*.vst;*.vstx|All Files|*.*||"},
    {IDS_OPEN_FILE_TITLE, u8"Open Visio File"},
    {ID_FILE_OPEN, u8"Open an existing document\nOpen"},
    {ID_FILE_OPEN_URL, u8"Open an existing document from a URL\nOpen URL"},
    {ID_FILE_CLOSE, u8"Close the active document\nClose"},
    {ID_APP_EXIT, u8"Quit the application\nExit"},
    {ID_VIEW_VIEWER_TOOLBAR, u8"Show or hide the Visio toolbar\nToggle Visio ToolBar"},
    {ID_VIEW_STATUS_BAR, u8"Show or hide the status bar\nToggle Status Bar"},
    {ID_VIEW_VIEWER_PROPERTIES, u8"Display the Visio properties and settings dialog box\nProperties"},
    {ID_HELP_VIEWER_HELP, u8"Display help for Microsoft Visio Viewer"},
    {ID_HELP_VIEWER_ABOUT, u8"Display program information, version number and copyright for Microsoft Visio "
                           u8"Viewer\nAbout Microsoft Visio Viewer"},
    {ID_APP_ABOUT, u8"Display program information, version number and copyright\nAbout"},
    {IDS_SC_SIZE, u8"Change the window size"},
    {IDS_SC_MOVE, u8"Change the window position"},
    {IDS_SC_MINIMIZE, u8"Reduce the window to an icon"},
    {IDS_SC_MAXIMIZE, u8"Enlarge the window to full size"},
    {IDS_SC_CLOSE, u8"Close the active window"},
    {IDS_SC_RESTORE, u8"Restore the window to normal size"},
};
} // namespace

// Built through StringMap, so an id listed twice would keep its first text.
std::map<UINT, QString> EnglishStrings() {
    return StringMap(English);
}
