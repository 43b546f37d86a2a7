#pragma once
// How much of a file's sheets the content reader takes in: enough for every real drawing, and a
// damaged or hostile file cannot make it hold more.

#include <QtGlobal>

namespace DrawingViewer {

namespace ContentLimits {

constexpr qsizetype kLargestPart = 128 * 1024 * 1024; // one XML part or file
constexpr qsizetype kLongestString = 64 * 1024;       // a cell's value, a name, a shape's text
constexpr int kRowsPerSection = 4096;
constexpr int kSectionsPerShape = 64;
constexpr int kShapes = 2'000'000; // of the whole drawing, pages and masters
constexpr int kDepth = 64;         // of groups within groups
constexpr int kPages = 10'000;     // pages and masters each
constexpr int kComments = 100'000;

} // namespace ContentLimits

} // namespace DrawingViewer
