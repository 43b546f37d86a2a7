#pragma once
// A link control: a label holding one "<a href=...>text</a>" link that takes the keyboard focus and
// reports a click on the link, or Return while it has the focus, with the link's target.

#include <QLabel>

class SysLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit SysLinkLabel(const QString& markup, QWidget* parent = nullptr);
    QString Target() const { return m_target; }

signals:
    void clicked(const QString& target);
    void returnPressed(const QString& target);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_target;
};
