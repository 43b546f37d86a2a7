#include "app/CDrawletApp.h"
#include "control/dispatch/ViewerControl.h"
#include "res/DrawletResources.h"

// The one application object, constructed before the program's entry point runs.
CDrawletApp theApp;

int main(int argc, char* argv[]) {
    RegisterDrawletResources();
    DrawingViewer::registerViewerControl();
    return AfxWinMain(argc, argv);
}
