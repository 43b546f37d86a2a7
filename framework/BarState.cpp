// The frame's bar layout in the profile: a summary section and one section per bar, the dock bars
// of the four sides included, each listing the bars docked in it.

#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CWinApp.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <array>

namespace {
// One side of the frame: the ID of its dock bar, the matching Qt toolbar area, and the alignment
// bit a bar's dock style needs before it may be docked there.
struct DockSide {
    UINT id;
    Qt::ToolBarArea area;
    DWORD align; // the docking style that allows this side
};
// In the order the frame creates its dock bars.
constexpr std::array<DockSide, 4> dockSides{{
    {AFX_IDW_DOCKBAR_TOP, Qt::TopToolBarArea, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, Qt::BottomToolBarArea, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, Qt::LeftToolBarArea, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, Qt::RightToolBarArea, CBRS_ALIGN_RIGHT},
}};

// For example, profile "BarState" and index 2 give "BarState-Bar2".
QString barSection(const QString& profileName, int index) {
    return QStringLiteral("%1-Bar%2").arg(profileName).arg(index);
}
QString summarySection(const QString& profileName) {
    return profileName + QStringLiteral("-Summary");
}

// Returns null for any ID that is not one of the four dock bars; LoadBarState then treats that
// section as an ordinary bar.
const DockSide* sideOf(UINT id) {
    for (const DockSide& side : dockSides) {
        if (side.id == id) {
            return &side;
        }
    }
    return nullptr;
}
} // namespace

void CFrameWnd::SaveBarState(const QString& profileName) const {
    CWinApp* app = AfxGetApp();
    QMainWindow* window = GetMainWindow();
    if (!app || !window) {
        return;
    }
    const std::vector<CControlBar*> bars = GetControlBars();
    // Bars take sections 0 to n-1 in GetControlBars order, and the four sides then take n to n+3.
    // With one toolbar that gives Bar0 for the toolbar, Bar1 to Bar4 for top, bottom, left and
    // right, and a summary count of 5.
    int index = 0;
    for (CControlBar* bar : bars) {
        const QString section = barSection(profileName, index++);
        app->WriteProfileString(section, QString(), QString());
        app->WriteProfileInt(section, QStringLiteral("BarID"), static_cast<int>(bar->GetDlgCtrlID()));
        // Visible is written only for a hidden bar; LoadBarState reads the missing key as 1, so
        // the bar stays visible.
        if (!bar->IsVisible()) {
            app->WriteProfileInt(section, QStringLiteral("Visible"), 0);
        }
        // Only bars backed by a QToolBar get floating position, orientation, width and dock side;
        // every other bar keeps just its ID and visibility.
        if (auto* toolbar = qobject_cast<QToolBar*>(bar->GetSafeHwnd())) {
            const Qt::ToolBarArea area = window->toolBarArea(toolbar);
            if (toolbar->isFloating()) {
                app->WriteProfileInt(section, QStringLiteral("Floating"), 1);
                app->WriteProfileInt(section, QStringLiteral("XPos"), toolbar->x());
                app->WriteProfileInt(section, QStringLiteral("YPos"), toolbar->y());
            }
            if (toolbar->orientation() == Qt::Vertical) {
                app->WriteProfileInt(section, QStringLiteral("Horz"), 0);
            }
            app->WriteProfileInt(section, QStringLiteral("MRUWidth"), toolbar->width());
            if (bar->GetDockStyle() != 0) {
                app->WriteProfileInt(section, QStringLiteral("Docking"), 1);
            }
            // MRUDockID is written only when the toolbar's current area matches one of the four
            // sides.
            for (const DockSide& side : dockSides) {
                if (side.area == area) {
                    app->WriteProfileInt(section, QStringLiteral("MRUDockID"), static_cast<int>(side.id));
                }
            }
        }
    }
    for (const DockSide& side : dockSides) {
        const QString section = barSection(profileName, index++);
        app->WriteProfileString(section, QString(), QString());
        app->WriteProfileInt(section, QStringLiteral("BarID"), static_cast<int>(side.id));
        int docked = 0;
        // Each side lists its docked, non-floating toolbars as Bar#0, Bar#1 and so on, in bar
        // order, with their count under Bars.
        for (CControlBar* bar : bars) {
            auto* toolbar = qobject_cast<QToolBar*>(bar->GetSafeHwnd());
            if (toolbar && !toolbar->isFloating() && window->toolBarArea(toolbar) == side.area) {
                app->WriteProfileInt(section, QStringLiteral("Bar#%1").arg(docked++),
                                     static_cast<int>(bar->GetDlgCtrlID()));
            }
        }
        app->WriteProfileInt(section, QStringLiteral("Bars"), docked);
    }
    // Sections of bars a former layout had and this one has not.
    QSettings* profile = app->GetProfile();
    // Starting at the first unused index, each following section that still exists in the profile
    // is overwritten, stopping at the first index with no such group. A layout of 7 sections saved
    // as 5 overwrites Bar5 and Bar6. With no profile the loop is skipped.
    for (int stale = index; profile && profile->childGroups().contains(barSection(profileName, stale));
         ++stale) {
        app->WriteProfileString(barSection(profileName, stale), QString(), QString());
    }
    const QString summary = summarySection(profileName);
    app->WriteProfileString(summary, QString(), QString());
    app->WriteProfileInt(summary, QStringLiteral("Bars"), index);
    const QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    app->WriteProfileInt(summary, QStringLiteral("ScreenCX"), screen.width());
    app->WriteProfileInt(summary, QStringLiteral("ScreenCY"), screen.height());
}

void CFrameWnd::LoadBarState(const QString& profileName) {
    CWinApp* app = AfxGetApp();
    QMainWindow* window = GetMainWindow();
    if (!app || !window) {
        return;
    }
    // Only dock-side sections move toolbars, and ordinary sections only set visibility; the
    // floating, position, orientation and width keys that SaveBarState writes are not read here.
    const int count =
        static_cast<int>(app->GetProfileInt(summarySection(profileName), QStringLiteral("Bars"), 0));
    // A damaged count reads as a layout of no more bars than a frame can have.
    for (int index = 0; index < count && index < 256; ++index) {
        const QString section = barSection(profileName, index);
        const UINT id = app->GetProfileInt(section, QStringLiteral("BarID"), 0);
        // Each listed toolbar is added again to this side's area in the listed order, but only if
        // its dock style allows this side. IDs that match no bar, or a bar that is not a toolbar,
        // are skipped, and a bar listed on no side stays where it is.
        if (const DockSide* side = sideOf(id)) {
            const int docked = static_cast<int>(app->GetProfileInt(section, QStringLiteral("Bars"), 0));
            for (int k = 0; k < docked && k < 256; ++k) {
                const UINT barId = app->GetProfileInt(section, QStringLiteral("Bar#%1").arg(k), 0);
                CControlBar* bar = GetControlBar(barId);
                auto* toolbar = bar ? qobject_cast<QToolBar*>(bar->GetSafeHwnd()) : nullptr;
                if (toolbar && (bar->GetDockStyle() & side->align)) {
                    window->addToolBar(side->area, toolbar);
                }
            }
            // A dock-side section is never also handled as an ordinary bar.
            continue;
        }
        if (CControlBar* bar = GetControlBar(id)) {
            // An ID that matches no bar in this frame is ignored, so leftover sections of removed
            // bars change nothing.
            bar->SetVisible(app->GetProfileInt(section, QStringLiteral("Visible"), 1) != 0, true);
        }
    }
}
