#pragma once
// The drawing viewer control as the host sees it: a class identifier and a dispatch interface. The
// host never uses the C++ classes behind it.

#include <QString>

inline constexpr char kViewerControlClassId[] = "{F8CF7A98-2C45-4C8D-9151-2D716989DDAB}";

// Registers the viewer control's factory with the control container under kViewerControlClassId.
void RegisterViewerControl();
