#pragma once
// The viewer's find bar: a field searched as the user types, the buttons to the previous and next
// match, how many there are, and a button that closes it. It only asks; the viewer searches.

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace DrawingViewer {

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* field() const { return m_field; }
    QLabel* statusLabel() const { return m_status; }
    // Shows the bar with its field focused and its text selected.
    void open();
    // "3 of 17" for the third of 17 matches, "Not found" for none, nothing while the field is empty.
    void showResult(int current, int count);
    // Hides the bar and says so.
    void close();

signals:
    void textChanged(const QString& text);
    void stepRequested(int direction); // +1 next, -1 previous
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace DrawingViewer
