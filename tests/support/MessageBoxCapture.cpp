/*
 * Swaps in a message box handler that stores each request and answers IDOK, and puts the previous
 * handler back when the capture is destroyed.
 */
#include "MessageBoxCapture.h"

namespace test {

MessageBoxCapture::MessageBoxCapture() {
    m_previous = AfxSetMessageBoxHandler([this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return static_cast<int>(IDOK);
    });
}

MessageBoxCapture::~MessageBoxCapture() {
    AfxSetMessageBoxHandler(std::move(m_previous));
}

QStringList MessageBoxCapture::Texts() const {
    QStringList texts;
    for (const MessageBoxRequest& box : m_boxes) {
        texts.append(box.text);
    }
    return texts;
}

} // namespace test
