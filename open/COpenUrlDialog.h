#pragma once
// File > Open URL: a dialog asking for an address, handed to the viewer exactly as typed.

#include "framework/CDialogEx.h"

#include <QString>

class COpenUrlDialog : public CDialogEx {
    DECLARE_DYNAMIC(COpenUrlDialog)

public:
    explicit COpenUrlDialog(CWnd* parent = nullptr);

    QString m_url; // empty each time the dialog is constructed

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
