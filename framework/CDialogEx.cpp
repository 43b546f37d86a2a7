/*
 * Runs a modal dialog built from a dialog template. DoModal finds the template and creates a
 * QDialog on its own stack frame. createControls then makes and places the controls, OnInitDialog
 * fills them from the fields through DoDataExchange, and the event loop runs. Buttons, link
 * controls and the window's reject all go through AfxCallHandler into OnOK, OnCancel or the notify
 * map. m_dialog and m_items are valid only while DoModal runs, and EndDialog does nothing outside
 * it.
 */
#include "CDialogEx.h"

#include "CWinApp.h"
#include "HandlerBoundary.h"
#include "Resources.h"
#include "SysLinkLabel.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_DYNAMIC(CDialogEx, CWnd)

namespace {
// The dialog's window: closing it, Escape and Cancel all end up in the dialog's OnCancel.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialogEx* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    // Sending reject through SendCancel lets a derived OnCancel decide whether the dialog closes,
    // instead of QDialog closing at once.
    void reject() override { m_owner->SendCancel(); }

private:
    CDialogEx* m_owner;
};

// Dialog units: a quarter of the font's average character width, an eighth of its height.
struct DialogUnits {
    double x;
    double y;
    // Each value is scaled and rounded on its own; for example, with x = 1.75 a left of 7 gives 12
    // pixels.
    QRect toPixels(int left, int top, int width, int height) const {
        return QRect(static_cast<int>(std::lround(left * x)), static_cast<int>(std::lround(top * y)),
                     static_cast<int>(std::lround(width * x)), static_cast<int>(std::lround(height * y)));
    }
};
DialogUnits unitsFor(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Averages the advance over the 52 letters and rounds it to whole pixels before dividing by
    // four. An average of 7.4 gives x = 7 / 4 = 1.75, and a height of 15.2 gives y = 16 / 8 = 2.
    const double average =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
        52.0;
    return {std::round(average) / 4.0, std::ceil(metrics.height()) / 8.0};
}
} // namespace

// Does nothing when the id has no control or the control is not a line edit.
void DDX_Text(CDataExchange* dx, int id, QString& value) {
    auto* edit = qobject_cast<QLineEdit*>(dx->m_pDlgWnd->GetDlgItem(id));
    if (!edit) {
        return;
    }
    if (dx->m_bSaveAndValidate) {
        value = edit->text();
    } else {
        edit->setText(value);
    }
}

CDialogEx::CDialogEx(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialogEx::~CDialogEx() = default;

QWidget* CDialogEx::GetDlgItem(int id) const {
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

// All controls are created first, while text controls may grow the horizontal unit, and placed
// only afterwards. That way every control, including those before a widening one, is placed with
// the final unit.
void CDialogEx::createControls(const DialogResource& resource) {
    DialogUnits units = unitsFor(m_dialog->font());
    m_dialog->setWindowTitle(resource.caption);
    QWidget* previousTabStop = nullptr;
    QWidget* firstTabStop = nullptr;
    std::vector<std::pair<QWidget*, const DialogControlResource*>> placed;
    for (const DialogControlResource& control : resource.controls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case DialogControlKind::Static:
            widget = new QLabel(control.text, m_dialog);
            static_cast<QLabel*>(widget)->setTextFormat(Qt::PlainText);
            break;
        case DialogControlKind::Icon: {
            auto* label = new QLabel(m_dialog);
            const QRect box = units.toPixels(control.x, control.y, control.cx, control.cy);
            // The icon is square: sized to the box's smaller side, but never below 32 pixels.
            const int side = std::max(32, std::min(box.width(), box.height()));
            label->setPixmap(AfxLoadIcon(control.text.toUInt()).pixmap(side, side));
            label->setFixedSize(side, side);
            widget = label;
            break;
        }
        case DialogControlKind::Edit:
            widget = new QLineEdit(m_dialog);
            break;
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton: {
            auto* button = new QPushButton(control.text, m_dialog);
            button->setDefault(control.kind == DialogControlKind::DefPushButton);
            // Without auto-default, focusing another button does not make it take over Return from
            // the template's default button.
            button->setAutoDefault(false);
            const int id = control.id;
            // Only IDOK and IDCANCEL act; a click on any other button does nothing.
            QObject::connect(button, &QPushButton::clicked, m_dialog, [this, id] {
                AfxCallHandler(HandlerKind::Message, [this, id] {
                    if (id == static_cast<int>(IDOK)) {
                        OnOK();
                    } else if (id == static_cast<int>(IDCANCEL)) {
                        OnCancel();
                    }
                });
            });
            widget = button;
            break;
        }
        case DialogControlKind::SysLink: {
            auto* link = new SysLinkLabel(control.text, m_dialog);
            const int id = control.id;
            // A click on the link and Return while it has the focus notify the dialog alike.
            const auto notify = [this, id](int code) {
                // Each activation builds a fresh NMLINK, so the handler sees the target of the
                // link just activated.
                return [this, id, code](const QString& target) {
                    NMLINK notice;
                    notice.item.szUrl = target;
                    SendNotify(id, code, &notice.hdr);
                };
            };
            QObject::connect(link, &SysLinkLabel::clicked, m_dialog, notify(NM_CLICK));
            QObject::connect(link, &SysLinkLabel::returnPressed, m_dialog, notify(NM_RETURN));
            widget = link;
            break;
        }
        }
        // A text wider in this font than its box makes the whole dialog wider in proportion,
        // so the arrangement stays as designed.
        if (control.kind == DialogControlKind::Static || control.kind == DialogControlKind::SysLink) {
            // A label needing 150 pixels in a 100-pixel box gives needed = 1.5, so x is multiplied
            // by 1.5. The factor is clamped to 1 through 1.75 per control, so growth compounds
            // across controls and a short text never shrinks the dialog. The max guards a
            // zero-width box.
            const double needed = widget->sizeHint().width() / std::max(1.0, control.cx * units.x);
            units.x *= std::clamp(needed, 1.0, 1.75);
        }
        placed.emplace_back(widget, &control);
        // Tab visits the controls marked as tab stops, in the template's order.
        if (control.style & WS_TABSTOP) {
            if (previousTabStop) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
            if (!firstTabStop) {
                firstTabStop = widget;
            }
        } else if (widget->focusPolicy() != Qt::NoFocus) {
            // Such controls can still take focus by click but drop out of Tab navigation.
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        // Controls with a negative id are created but cannot be found by GetDlgItem; a repeated id
        // keeps the last control.
        if (control.id >= 0) {
            widget->setObjectName(QStringLiteral("dlgItem%1").arg(control.id));
            m_items[control.id] = widget;
        }
    }
    for (const auto& [widget, control] : placed) {
        if (control->kind == DialogControlKind::Icon) {
            // An icon keeps the fixed square size set above and is only moved.
            widget->move(units.toPixels(control->x, control->y, 0, 0).topLeft());
        } else {
            widget->setGeometry(units.toPixels(control->x, control->y, control->cx, control->cy));
        }
    }
    // The dialog's size uses the same units, widened if any text control widened them.
    m_dialog->setFixedSize(units.toPixels(0, 0, resource.cx, resource.cy).size());
    if (firstTabStop) {
        firstTabStop->setFocus(Qt::TabFocusReason);
    }
}

int CDialogEx::DoModal() {
    const DialogResource* resource = AfxFindDialog(m_templateId);
    if (!resource) {
        // Returns without showing anything.
        return -1;
    }
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // The window and its child widgets are destroyed when DoModal returns, which is why m_items is
    // cleared below.
    DialogWindow window(this, owner ? owner->GetSafeHwnd() : nullptr);
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    m_dialog = &window;
    createControls(*resource);
    // OnInitDialog runs after the controls exist and before the dialog is shown.
    AfxCallHandler(HandlerKind::Message, [this] { OnInitDialog(); });
    // exec returns the code passed to done through EndDialog.
    const int result = window.exec();
    m_dialog = nullptr;
    m_items.clear();
    return result;
}

void CDialogEx::EndDialog(int result) {
    if (m_dialog) {
        m_dialog->done(result);
    }
}

bool CDialogEx::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    // Always true, so OnOK always ends the dialog after saving the controls into the fields.
    return true;
}

bool CDialogEx::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialogEx::DoDataExchange(CDataExchange*) {}

void CDialogEx::OnOK() {
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialogEx::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialogEx::SendCancel() {
    AfxCallHandler(HandlerKind::Message, [this] { OnCancel(); });
}

void CDialogEx::SendNotify(int ctrlId, int code, NMHDR* header) {
    // The header is filled before dispatch, so the handler sees the sender and the code.
    header->idFrom = static_cast<UINT>(ctrlId);
    header->code = code;
    LRESULT result = 0;
    AfxCallHandler(HandlerKind::Message, [&] { OnNotify(static_cast<UINT>(ctrlId), code, header, &result); });
}
