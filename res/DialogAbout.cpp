/*
 * Builds the About box resource from one constant table of controls; only the caption depends on
 * the language. Each table row is copied, in table order, into the DialogResource, its UTF-8 text
 * made a QString.
 */
#include "DrawletIdentity.h"
#include "ResourceTables.h"
#include "res/resource.h"

namespace {
// The box reads the same in both languages but for its caption.
struct AboutControl {
    DialogControlKind kind;
    int id;
    // Position and size of the control inside the dialog's 170 × 62 frame.
    int x, y, cx, cy;
    const char8_t* text;
    DWORD style;
};

constexpr AboutControl Controls[] = {
    {DialogControlKind::Icon, -1, 14, 14, 20, 20, u8"128", 0},
    {DialogControlKind::Static, -1, 42, 14, 114, 8, u8"" DRAWLET_NAME ", Version " DRAWLET_VERSION_SHORT,
     SS_NOPREFIX},
    {DialogControlKind::Static, -1, 42, 26, 114, 8, u8"" DRAWLET_COPYRIGHT, 0},
    {DialogControlKind::DefPushButton, IDOK, 113, 41, 50, 14, u8"OK", WS_GROUP | WS_TABSTOP},
    // The link text is the maker's address without scheme, the target the same with scheme and "/".
    {DialogControlKind::SysLink, IDC_SYSLINK, 42, 42, 60, 14,
     u8"<a href=\"https://" DRAWLET_WEBSITE "/\">" DRAWLET_WEBSITE "</a>", WS_TABSTOP},
};
} // namespace

DialogResource AboutDialog(ResourceLanguage language) {
    // Any language other than German gets the English caption.
    const char8_t* caption =
        language == ResourceLanguage::German ? u8"Über " DRAWLET_NAME : u8"About " DRAWLET_NAME;
    // A modal frame with caption and system menu, in the named font at size 8, which DS_SETFONT
    // asks the dialog to use.
    DialogResource dialog{170,
                          62,
                          QString::fromUtf8(caption),
                          QStringLiteral("MS Shell Dlg"),
                          8,
                          DS_MODALFRAME | DS_SETFONT | WS_CAPTION | WS_SYSMENU,
                          {}};
    for (const AboutControl& control : Controls)
        dialog.controls.push_back({control.kind, control.id, control.x, control.y, control.cx, control.cy,
                                   QString::fromUtf8(control.text), control.style});
    return dialog;
}
