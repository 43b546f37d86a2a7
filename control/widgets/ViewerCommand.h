#pragma once
// Everything a user can ask of the viewer from its toolbar, its context menu or its keys.

namespace DrawingViewer {

enum class ViewerCommand {
    FollowLink, // the link of the shape the context menu was opened on
    CopyText,
    ZoomIn,
    ZoomOut,
    FitPage,
    FitWidth,
    ActualSize,
    PreviousPage,
    NextPage,
    FirstPage,
    LastPage,
    Find,
    FindNext,
    FindPrevious,
    Print,
    Grid,
    Properties,
    Help,
    ShapeData, // shows or hides the panel of the selected shape's data
    About,     // the host asks for it; no button, item or key of the viewer's own
};

} // namespace DrawingViewer
