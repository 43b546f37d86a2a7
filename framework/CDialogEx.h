#pragma once
// A modal dialog built from a dialog template of the resources: its controls are made from the
// template, placed in dialog units of the dialog's font, and exchange data with the dialog's
// fields through DoDataExchange.

#include "CWnd.h"

#include <QString>
#include <map>

class QDialog;
class QWidget;
struct DialogResource;

class CDataExchange {
public:
    CDataExchange(class CDialogEx* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialogEx* m_pDlgWnd;
    bool m_bSaveAndValidate; // true: from the controls into the fields
};

// Exchanges the text of edit control `id` with `value`.
void DDX_Text(CDataExchange* dx, int id, QString& value);

// A link control's notification: the activated link's target.
struct NMLINK {
    NMHDR hdr;
    struct {
        int iLink = 0;
        QString szID;
        QString szUrl;
    } item;
};

class CDialogEx : public CWnd {
    DECLARE_DYNAMIC(CDialogEx)

public:
    // `templateId` names the dialog template; without a parent the main window owns the dialog.
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr);
    ~CDialogEx() override;

    // Shows the dialog modally; returns IDOK, IDCANCEL or the code given to EndDialog, -1 when the
    // template is missing.
    virtual int DoModal();
    void EndDialog(int result);
    bool UpdateData(bool saveAndValidate = true);
    QWidget* GetDlgItem(int id) const;
    QDialog* GetDialog() const { return m_dialog; }

    // Escape, the close box: the dialog's OnCancel decides.
    void SendCancel();
    // A control of the dialog raised `code`; the dialog's notify entries handle it.
    void SendNotify(int ctrlId, int code, NMHDR* header);

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK();
    virtual void OnCancel();

private:
    void createControls(const DialogResource& resource);

    UINT m_templateId;
    CWnd* m_pParentWnd;
    QDialog* m_dialog = nullptr; // lives on DoModal's stack frame
    std::map<int, QWidget*> m_items;
};
