#pragma once
// Catches every message box the framework would show, for as long as the object lives, and keeps
// what each would have said. No real box appears, so no test waits for a user.

#include "framework/MessageBox.h"

#include <QStringList>
#include <vector>

namespace test {

class MessageBoxCapture {
public:
    MessageBoxCapture();
    ~MessageBoxCapture();
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    const std::vector<MessageBoxRequest>& Boxes() const { return m_boxes; }
    // The texts of the boxes, in order.
    QStringList Texts() const;
    void Clear() { m_boxes.clear(); }

private:
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHandler m_previous;
};

} // namespace test
