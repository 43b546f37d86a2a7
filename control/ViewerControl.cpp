/*
 * Registers a factory that makes a ViewerDispatch, with its viewer widget, for each parent the
 * container supplies.
 */
#include "ViewerControl.h"

#include "ViewerDispatch.h"

void RegisterViewerControl() {
    AfxRegisterControlClass(QString::fromLatin1(kViewerControlClassId),
                            [](QWidget* parent) -> std::unique_ptr<IDispatchControl> {
                                return std::make_unique<ViewerDispatch>(parent);
                            });
}
