#pragma once
// Resource and command identifiers of the program. The numbers are the ones the resource tables are
// keyed by; those of the framework's own commands live in framework/AfxTypes.h.

#include "framework/AfxTypes.h"

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDS_OPEN_FILE_FILTER = 101;
constexpr UINT IDS_OPEN_FILE_TITLE = 102;

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_OPEN_URL = 310;
constexpr UINT IDC_SYSLINK = 1001;
constexpr UINT IDC_URL_EDIT = 1002;

// Commands.
constexpr UINT ID_HELP_VIEWER_ABOUT = 32771;
constexpr UINT ID_HELP_VIEWER_HELP = 32772;
constexpr UINT ID_VIEW_VIEWER_PROPERTIES = 32773;
constexpr UINT ID_VIEW_VIEWER_TOOLBAR = 32774;
constexpr UINT ID_FILE_OPEN_URL = 32775;
constexpr UINT ID_TEMPLATE_FIRST = 32800;
constexpr UINT ID_TEMPLATE_LAST = 32842;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// Status bar prompts of the window menu's items, numbered AFX_IDS_SCFIRST + (command - SC_SIZE) / 16.
constexpr UINT IDS_SC_SIZE = 61184;
constexpr UINT IDS_SC_MOVE = 61185;
constexpr UINT IDS_SC_MINIMIZE = 61186;
constexpr UINT IDS_SC_MAXIMIZE = 61187;
constexpr UINT IDS_SC_CLOSE = 61190;
constexpr UINT IDS_SC_RESTORE = 61202;

// The template path of command `id` is string id - IDS_TEMPLATE_OFFSET.
constexpr UINT IDS_TEMPLATE_OFFSET = 30800;
