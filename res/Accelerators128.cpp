#include "ResourceTables.h"
#include "res/resource.h"

// One table for both languages, in the order the frame translates keys.
std::vector<AcceleratorResource> MainAccelerators() {
    return {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_O), ID_FILE_OPEN},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F6), ID_PREV_PANE},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_O), ID_FILE_OPEN_URL},
    };
}
