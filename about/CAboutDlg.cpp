#include "CAboutDlg.h"

#include "res/resource.h"

#include "framework/ShellExecute.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
ON_NOTIFY(NM_CLICK, IDC_SYSLINK, OnLinkActivated)
ON_NOTIFY(NM_RETURN, IDC_SYSLINK, OnLinkActivated)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialogEx(IDD_ABOUTBOX, parent) {}

void CAboutDlg::OnLinkActivated(NMHDR* header, LRESULT* result) {
    const auto* link = reinterpret_cast<const NMLINK*>(header);
    // Whether the desktop could open it is not examined; the box stays open either way.
    AfxShellOpen(link->item.szUrl);
    *result = 0;
}
