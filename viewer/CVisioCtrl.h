#pragma once
// The program's wrapper of the drawing viewer control: a window created in place from the viewer's
// class identifier, and one member per operation of the viewer's dispatch interface.

#include "framework/CWnd.h"

// The viewer control's class identifier.
inline constexpr const char* kViewerClassId = "{F8CF7A98-2C45-4C8D-9151-2D716989DDAB}";

// The viewer's dispatch identifiers.
namespace ViewerDispid {
constexpr DISPID LoadDocument = 0x60020034;
constexpr DISPID CloseDocument = 0x6002003A;
constexpr DISPID ShowViewerAbout = 0x6002002C;
constexpr DISPID ShowViewerHelp = 0x6002002E;
constexpr DISPID ShowViewerProperties = 0x6002002F;
constexpr DISPID CloseAllowed = 8;
constexpr DISPID ToolbarVisible = 28;
constexpr DISPID ToolbarButtons = 31;
constexpr DISPID PropertyDialogEnabled = 20;
constexpr DISPID ViewerEventToolbarButtonsChanged = 6;
} // namespace ViewerDispid

class CVisioCtrl : public CWnd {
    DECLARE_DYNCREATE(CVisioCtrl)

public:
    // Creates the viewer in place; the class name and creation context are not used.
    bool Create(const QString& className, const QString& windowName, DWORD style, const QRect& rect,
                CWnd* parent, UINT id, void* context = nullptr) override;

    bool LoadDocument(const QString& path);
    void CloseDocument();
    void ShowViewerAbout();
    void ShowViewerHelp(int topic);
    void ShowViewerProperties(const QVariant& first, const QVariant& second);
    bool GetCloseAllowed();

    bool GetToolbarVisible();
    void SetToolbarVisible(bool visible);
    QString GetToolbarButtons();
    bool GetPropertyDialogEnabled();
};
