#include "control/dispatch/ViewerControl.h"

#include "control/dispatch/ViewerDispatch.h"
#include "control/dispatch/ViewerInterface.h"

namespace DrawingViewer {

void registerViewerControl() {
    AfxRegisterControlClass(QString::fromLatin1(ViewerInterface::kClassId),
                            [](QWidget* parent) -> std::unique_ptr<IDispatchControl> {
                                return std::make_unique<ViewerDispatch>(parent);
                            });
}

} // namespace DrawingViewer
