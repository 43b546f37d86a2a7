#pragma once
// The program's About box: icon, name and version, copyright, and a link to the maker's web site.

#include "framework/CDialogEx.h"

class CAboutDlg : public CDialogEx {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    // A click on the link, or Return while it has the focus.
    void OnLinkActivated(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
