#include "control/dispatch/ViewerControl.h"

#include "control/dispatch/ViewerDispatch.h"
#include "control/dispatch/ViewerInterface.h"

void RegisterViewerControl() {
    AfxRegisterControlClass(QString::fromLatin1(ViewerInterface::kClassId),
                            [](QWidget* parent) -> std::unique_ptr<IDispatchControl> {
                                return std::make_unique<ViewerDispatch>(parent);
                            });
}
