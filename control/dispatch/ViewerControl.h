

namespace DrawingViewer {

#pragma once
// The drawing viewer control as the host sees it: a class identifier and a dispatch interface. The
// host never uses the C++ classes behind it.

// Registers the viewer control's factory with the control container under its class identifier.
void registerViewerControl();

} // namespace DrawingViewer
