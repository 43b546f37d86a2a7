#pragma once
// While a load blocks the host's call, the windows stay painted but take no input: a click or key
// would reach a program that is not ready for it. Only the way out stays open: Escape, and the
// Cancel button shown with the load's progress.

#include <QObject>
#include <QPointer>

class QWidget;

namespace DrawingViewer {

class FetchCancel;

class LoadInputGuard : public QObject {
public:
    // Guards from now until destroyed; `cancelButton` and its children keep their input.
    LoadInputGuard(FetchCancel& cancel, QWidget* cancelButton);
    ~LoadInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FetchCancel& m_cancel;
    QPointer<QWidget> m_cancelButton;
};

} // namespace DrawingViewer
