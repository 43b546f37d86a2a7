/*
 * Exchanges the address edit box's text with m_url during the dialog's data exchange.
 */
#include "COpenUrlDialog.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(COpenUrlDialog, CDialogEx)

COpenUrlDialog::COpenUrlDialog(CWnd* parent) : CDialogEx(IDD_OPEN_URL, parent) {}

void COpenUrlDialog::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_URL_EDIT, m_url);
}
