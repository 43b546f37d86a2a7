/*
 * Registers a factory under the viewer's class identifier. Each time the factory is called, it
 * installs the host's interface language and then builds a ViewerDispatch on the given parent
 * widget.
 */
#include "control/dispatch/ViewerControl.h"

#include "control/dispatch/ViewerDispatch.h"
#include "control/dispatch/ViewerInterface.h"
#include "control/dispatch/ViewerTranslation.h"

#include "framework/Resources.h"

namespace DrawingViewer {

void registerViewerControl() {
    AfxRegisterControlClass(QString::fromLatin1(ViewerInterface::kClassId),
                            [](QWidget* parent) -> std::unique_ptr<IDispatchControl> {
                                // The host's language rule, applied before any text is built.
                                useViewerLanguage(AfxGetUserInterfaceLocale());
                                return std::make_unique<ViewerDispatch>(parent);
                            });
}

} // namespace DrawingViewer
