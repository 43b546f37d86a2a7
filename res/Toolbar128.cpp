#include "ResourceTables.h"
#include "res/resource.h"

// The frame's toolbar; its image strip holds one 16 x 15 image per button, separators excluded.
ToolbarResource MainToolbar() {
    return {16,
            15,
            {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_APP_ABOUT},
            QStringLiteral(":/drawlet/toolbar128.png")};
}
