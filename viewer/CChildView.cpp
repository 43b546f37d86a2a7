/*
 * The view creates the viewer control as a child covering its client area and pushes the stored
 * display options into it once creation succeeds. On destruction it writes the savable options
 * back, but only if that push finished. Every open command here (file dialog, URL dialog,
 * template, desktop location) ends in OpenDocument, which loads under the wait cursor and repaints
 * the viewer. The message map sends menu commands and their update handlers to the viewer's
 * methods and getters, and the viewer's toolbar-buttons event to SaveToolbarButtons.
 */
#include "CChildView.h"

#include "ViewerSettings.h"

#include "open/COpenUrlDialog.h"
#include "open/DesktopLocation.h"
#include "open/LocalFileOpen.h"
#include "open/TemplateAddress.h"
#include "res/resource.h"

#include "framework/CCmdUI.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CChildView, CWnd)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_OPEN_URL, OnFileOpenUrl)
ON_COMMAND_RANGE(ID_TEMPLATE_FIRST, ID_TEMPLATE_LAST, OnOpenTemplate)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateFileClose)
ON_COMMAND(ID_VIEW_VIEWER_PROPERTIES, OnViewViewerProperties)
ON_UPDATE_COMMAND_UI(ID_VIEW_VIEWER_PROPERTIES, OnUpdateViewViewerProperties)
ON_COMMAND(ID_VIEW_VIEWER_TOOLBAR, OnViewViewerToolbar)
ON_UPDATE_COMMAND_UI(ID_VIEW_VIEWER_TOOLBAR, OnUpdateViewViewerToolbar)
ON_COMMAND(ID_HELP_VIEWER_HELP, OnHelpViewerHelp)
ON_COMMAND(ID_HELP_VIEWER_ABOUT, OnHelpViewerAbout)
ON_EVENT(IDC_VIEWER, ViewerInterface::Dispid::ToolbarButtonsChanged, SaveToolbarButtons)
END_MESSAGE_MAP()

CChildView::CChildView() = default;
CChildView::~CChildView() = default;

bool CChildView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) {
        return false;
    }
    // The frame asks for a plain border; the view draws a sunken client edge instead.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    // Registered with redraw on horizontal and vertical resizing, double-click messages, the arrow
    // cursor and the window colour as background (the colour index plus one, as a brush value).
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW + 1);
    return true;
}

int CChildView::OnCreate(CREATESTRUCT* cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    const QRect client = GetClientRect();
    // Created at the current client size; a failure returns -1, which fails the view's creation
    // and leaves m_settingsApplied false.
    if (!m_viewer.Create(QString(), QString(), WS_CHILD | WS_VISIBLE, client, this, IDC_VIEWER)) {
        return -1;
    }
    ApplyStoredSettings(m_viewer, *AfxGetApp());
    // Set only after ApplyStoredSettings returns; if a viewer call raises inside it, the flag
    // stays false and OnDestroy writes nothing.
    m_settingsApplied = true;
    return 0;
}

void CChildView::OnDestroy() {
    // Both checks are needed: a view whose viewer was never created, or whose options were only
    // partly applied, must not overwrite the stored profile values.
    if (m_settingsApplied && m_viewer.IsWindow()) {
        SaveViewerSettings(m_viewer, *AfxGetApp());
    }
    CWnd::OnDestroy();
}

void CChildView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // The viewer may not exist when a size message arrives, so the move is skipped then.
    if (m_viewer.IsWindow()) {
        m_viewer.MoveWindow(0, 0, cx, cy, true);
    }
}

// The viewer covers the whole client area; the view itself draws nothing.
void CChildView::OnPaint() {}

bool CChildView::OpenDocument(QString path) {
    CWaitCursor wait;
    const bool loaded = m_viewer.LoadDocument(path);
    // Repainted whatever the load returned, so the viewer shows its current state either way.
    m_viewer.Invalidate(true);
    return loaded;
}

void CChildView::OpenLocation(const QUrl& location) {
    OpenDesktopLocation(location, [this](const QString& path) { return OpenDocument(path); });
}

bool CChildView::SaveToolbarButtons() {
    const QString buttons = m_viewer.GetToolbarButtons();
    AfxGetApp()->WriteProfileString(QString::fromLatin1(kViewerSettingsSection),
                                    QStringLiteral("ToolbarButtons"), buttons);
    // Always true; the button string is stored as the viewer reports it, under the same key
    // ApplyStoredSettings reads.
    return true;
}

void CChildView::OnFileOpen() {
    OpenLocalFile(this, [this](const QString& path) { return OpenDocument(path); });
}

void CChildView::OnFileOpenUrl() {
    COpenUrlDialog dialog;
    // Only OK loads; the text is handed to OpenDocument unchanged, so it may be a path or an
    // address.
    if (dialog.DoModal() == IDOK) {
        OpenDocument(dialog.m_url);
    }
}

void CChildView::OnOpenTemplate(UINT id) {
    // The command identifier, anywhere from ID_TEMPLATE_FIRST to ID_TEMPLATE_LAST, is turned into
    // the template's address.
    OpenDocument(TemplateAddressBuilder().AddressFor(id));
}

void CChildView::OnFileClose() {
    m_viewer.CloseDocument();
}

void CChildView::OnUpdateFileClose(CCmdUI* cmdUI) {
    cmdUI->Enable(m_viewer.GetCloseAllowed());
}

void CChildView::OnViewViewerToolbar() {
    // A toggle: the new state is written to the profile at once, under the same key
    // SaveViewerSettings writes at destruction.
    const bool visible = !m_viewer.GetToolbarVisible();
    m_viewer.SetToolbarVisible(visible);
    AfxGetApp()->WriteProfileInt(QString::fromLatin1(kViewerSettingsSection),
                                 QStringLiteral("ToolbarVisible"), visible ? 1 : 0);
}

void CChildView::OnUpdateViewViewerToolbar(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_viewer.GetToolbarVisible() ? 1 : 0);
}

void CChildView::OnViewViewerProperties() {
    const QVariant first;
    const QVariant second;
    // Both arguments go to the viewer as empty variants.
    m_viewer.ShowViewerProperties(first, second);
}

void CChildView::OnUpdateViewViewerProperties(CCmdUI* cmdUI) {
    cmdUI->Enable(m_viewer.GetPropertyDialogEnabled());
}

void CChildView::OnHelpViewerHelp() {
    // Topic 1 is passed to the viewer's help method.
    m_viewer.ShowViewerHelp(1);
}

void CChildView::OnHelpViewerAbout() {
    m_viewer.ShowViewerAbout();
}
