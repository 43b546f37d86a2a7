/*
 * Builds a toolbar from a toolbar resource, with one action per button. Each action carries its
 * command in kCommandProperty, an icon cut from the resource's image strip and a tooltip from its
 * prompt. Triggering or hovering a button looks up the owning frame at that moment, then passes
 * the command to OnCommand or the prompt to the status bar.
 */
#include "CToolBar.h"

#include "CFrameWnd.h"
#include "CommandItem.h"
#include "Resources.h"
#include "WindowBridge.h"

#include <QAction>
#include <QPixmap>
#include <QToolBar>

namespace {
// The frame of a toolbar still attached to its window object; null once that window is destroyed.
CFrameWnd* frameOf(QToolBar* toolbar) {
    auto* bridge = dynamic_cast<WindowBridgeBase*>(static_cast<QWidget*>(toolbar));
    CWnd* owner = bridge ? bridge->Owner() : nullptr;
    // The frame is taken as the parent of the window object, not of the widget.
    return owner ? dynamic_cast<CFrameWnd*>(owner->GetParent()) : nullptr;
}
} // namespace

bool CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, const QRect& borders, UINT id) {
    return CWnd::CreateEx(ctrlStyle, QString(), QString(), style, borders, parent, id);
}

QWidget* CToolBar::CreateNativeWindow(const CREATESTRUCT& cs, QWidget* parentWidget) {
    auto* toolbar = new WindowBridge<QToolBar>(this, parentWidget);
    // The name holds the id in hex, so id 59392 gives "AfxToolBare800".
    toolbar->setObjectName(QStringLiteral("AfxToolBar%1").arg(cs.id, 0, 16));
    toolbar->setMovable((cs.style & CBRS_GRIPPER) != 0);
    return toolbar;
}

QToolBar* CToolBar::GetToolBarCtrl() const {
    return qobject_cast<QToolBar*>(GetSafeHwnd());
}

bool CToolBar::LoadToolBar(UINT resourceId) {
    const ToolbarResource* resource = AfxFindToolbar(resourceId);
    QToolBar* toolbar = GetToolBarCtrl();
    if (!resource || !toolbar) {
        return false;
    }
    // Loading again replaces every earlier button.
    toolbar->clear();
    toolbar->setIconSize(QSize(resource->buttonWidth, resource->buttonHeight));
    const QPixmap strip(resource->imagePath);
    int image = 0;
    for (UINT command : resource->buttons) {
        if (command == ID_SEPARATOR) {
            toolbar->addSeparator();
            continue;
        }
        auto* action = toolbar->addAction(QString());
        action->setProperty(kCommandProperty, command);
        if (!strip.isNull()) {
            action->setIcon(QIcon(
                strip.copy(image * resource->buttonWidth, 0, resource->buttonWidth, resource->buttonHeight)));
        }
        ++image;
        // The tooltip is the part of the command's prompt after its "\n".
        const QString prompt = AfxLoadString(command);
        const qsizetype newline = prompt.indexOf(QLatin1Char('\n'));
        action->setToolTip(newline >= 0 ? prompt.mid(newline + 1) : QString());
        // The toolbar is the connection's context, so the connection ends with the widget; frameOf
        // checks again at each click.
        QObject::connect(action, &QAction::triggered, toolbar, [toolbar, command] {
            if (CFrameWnd* frame = frameOf(toolbar)) {
                frame->OnCommand(command);
            }
        });
        QObject::connect(action, &QAction::hovered, toolbar, [toolbar, command] {
            if (CFrameWnd* frame = frameOf(toolbar)) {
                frame->SetMessageText(CFrameWnd::GetPrompt(command));
            }
        });
    }
    return true;
}

std::vector<UINT> CToolBar::GetButtonCommands() const {
    std::vector<UINT> commands;
    if (QToolBar* toolbar = GetToolBarCtrl()) {
        for (QAction* action : toolbar->actions()) {
            // Separators are listed as ID_SEPARATOR, so the result follows the resource's button
            // order.
            commands.push_back(action->isSeparator() ? ID_SEPARATOR
                                                     : action->property(kCommandProperty).toUInt());
        }
    }
    return commands;
}
