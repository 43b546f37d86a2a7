#pragma once
// The user's way out of a load that blocks: whoever shows the load cancels it, and the fetch that
// waits on it ends at once, as a failed load.

#include <QObject>

namespace DrawingViewer {

class FetchCancel : public QObject {
    Q_OBJECT
public:
    void cancel() {
        if (!m_cancelled) {
            m_cancelled = true;
            emit cancelled();
        }
    }
    bool isCancelled() const { return m_cancelled; }

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

} // namespace DrawingViewer
