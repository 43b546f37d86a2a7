#pragma once
// The properties by which the framework marks the menu items and toolbar buttons it makes.

// The command an item sends.
inline constexpr const char* kCommandProperty = "afxCommand";
// On items made from the recent-file placeholder: the entry's index in the list.
inline constexpr const char* kRecentFileIndexProperty = "afxRecentFileIndex";
