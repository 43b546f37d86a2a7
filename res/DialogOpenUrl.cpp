/*
 * Builds the Open URL dialog resource for either language from one table whose rows carry both
 * texts and both widths. The dialog holds a prompt label, the URL edit box and OK and Cancel
 * buttons; its caption and each row's text and width follow the language.
 */
#include "ResourceTables.h"
#include "res/resource.h"

namespace {
// The German label is wider to hold its longer text.
struct OpenUrlControl {
    DialogControlKind kind;
    int id;
    int x, y;
    // Only the label's widths differ, 202 in English and 224 in German; the other rows give the
    // same width twice.
    int cxEnglish, cxGerman;
    int cy;
    const char8_t* english;
    const char8_t* german;
    DWORD style;
};

constexpr OpenUrlControl Controls[] = {
    {DialogControlKind::Static, -1, 7, 7, 202, 224, 8,
     u8"Enter URL (e.g. https://www.example.com/drawings/MyDiagram.vsdx):",
     u8"URL eingeben (z.B. https://www.example.com/Zeichnungen/MeinDiagramm.vsdx):", 0},
    {DialogControlKind::Edit, IDC_URL_EDIT, 7, 18, 297, 297, 14, u8"", u8"",
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {DialogControlKind::DefPushButton, IDOK, 198, 36, 50, 50, 14, u8"OK", u8"OK", WS_TABSTOP},
    {DialogControlKind::PushButton, IDCANCEL, 254, 36, 50, 50, 14, u8"Cancel", u8"Abbrechen", WS_TABSTOP},
};
} // namespace

DialogResource OpenUrlDialog(ResourceLanguage language) {
    // Any language but German gets the English caption, widths and texts.
    const bool german = language == ResourceLanguage::German;
    DialogResource dialog{311,
                          58,
                          QString::fromUtf8(german ? u8"URL öffnen" : u8"Open URL"),
                          QStringLiteral("MS Shell Dlg"),
                          8,
                          DS_MODALFRAME | DS_SETFONT | WS_CAPTION | WS_SYSMENU,
                          {}};
    for (const OpenUrlControl& control : Controls)
        dialog.controls.push_back(
            {control.kind, control.id, control.x, control.y, german ? control.cxGerman : control.cxEnglish,
             control.cy, QString::fromUtf8(german ? control.german : control.english), control.style});
    return dialog;
}
