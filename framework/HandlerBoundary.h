#pragma once
// The boundary around every message handler: what an error raised inside a handler becomes.

#include "AfxTypes.h"

#include <functional>

enum class HandlerKind {
    Command, // a menu or accelerator command, with the update check run just before it
    Message, // any other window message: destruction, sizing, painting, menus opening
    Event,   // an event of a hosted control: the failure goes back to the control
};

// Runs `handler`. An error it raises ends it: for commands and messages a message box with the stop
// icon (the exclamation icon for a memory shortage) shows the error's text, or the fallback text of
// the kind; for events nothing is shown. Returns S_OK, or the failure code of the error.
HRESULT AfxCallHandler(HandlerKind kind, const std::function<void()>& handler);

// The framework's own texts, in English whatever the language in use.
inline constexpr const char* AFX_TEXT_COMMAND_FAILED = "Command failed.";
inline constexpr const char* AFX_TEXT_INTERNAL_ERROR = "Internal application error.";
