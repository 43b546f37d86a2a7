#pragma once
// What the page view shows over the page besides the drawing: the progress of a load, with its
// Cancel button, while one runs, and a word on how to open a drawing while none is shown.

#include <QObject>
#include <QRect>
#include <QString>

class QPainter;
class QPushButton;
class QWidget;

namespace DrawingViewer {

class LoadOverlay : public QObject {
    Q_OBJECT
public:
    // Shown in `viewport`, which it repaints when it changes.
    explicit LoadOverlay(QWidget* viewport);

    // Progress of a load; `total` < 0 when unknown. An empty address hides it.
    void setProgress(const QString& address, qint64 received, qint64 total);
    // Shows that the drawing `name` is being read, with the same Cancel button; cleared by
    // setProgress with an empty address.
    void setReading(const QString& name);
    bool isShowingProgress() const { return !m_address.isEmpty(); }
    QPushButton* cancelButton() const { return m_cancelButton; }

    void paintProgress(QPainter& painter) const;
    void paintHint(QPainter& painter) const;

signals:
    void cancelRequested();

private:
    QRect progressBox() const;

    QWidget* m_viewport;
    QPushButton* m_cancelButton = nullptr;
    QString m_address;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_reading = false;
};

} // namespace DrawingViewer
