#pragma once
// The tables RegisterDrawletResources assembles into the program's resource sets, one per file.

#include "framework/Resources.h"

#include <span>

struct StringRow {
    UINT id;
    const char8_t* text;
};
std::map<UINT, QString> StringMap(std::span<const StringRow> rows);

std::map<UINT, QString> EnglishStrings(); // without the template strings, which the catalogue adds
std::map<UINT, QString> GermanStrings();
MenuResource MainMenu(ResourceLanguage language);
std::vector<AcceleratorResource> MainAccelerators();
ToolbarResource MainToolbar();
DialogResource AboutDialog(ResourceLanguage language);
DialogResource OpenUrlDialog(ResourceLanguage language);
