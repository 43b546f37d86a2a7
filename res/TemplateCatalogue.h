#pragma once
// The template catalogue of File > Open Template: one row per template, in menu order. The template
// submenus of menu 128, the path strings 2000-2042 and the prompts 32800-32842 of both languages are
// made from it, so a template's texts, file and place in the menu are written once.

#include "framework/Resources.h"

#include <QString>
#include <map>
#include <span>

// A submenu of Open Template; a nested one names the submenu it sits in.
struct TemplateGroup {
    const char8_t* english;
    const char8_t* german;
    const TemplateGroup* parent; // null directly below Open Template
};

struct TemplateEntry {
    UINT command;
    UINT string; // the path string: command - IDS_TEMPLATE_OFFSET
    const TemplateGroup* group;
    const char8_t* englishText;
    const char8_t* germanText;
    const char8_t* fileName;
    const char8_t* germanFolder; // the English table always uses "en-us"
    const char8_t* englishPrompt;
    const char8_t* germanPrompt;
};

std::span<const TemplateEntry> TemplateCatalogue();

// A row's texts as the resource set of `language` carries them.
QString TemplateGroupName(const TemplateGroup& group, ResourceLanguage language);
QString TemplateMenuText(const TemplateEntry& entry, ResourceLanguage language);
QString TemplatePath(const TemplateEntry& entry, ResourceLanguage language); // e.g. "de-de/tf16403437.vsdx"
QString TemplatePrompt(const TemplateEntry& entry, ResourceLanguage language);

// The rows of the Open Template submenu, its first level being `level`, and the template strings
// (paths and prompts) of one language.
MenuResource TemplateMenuRows(ResourceLanguage language, int level);
void AddTemplateStrings(std::map<UINT, QString>& strings, ResourceLanguage language);
