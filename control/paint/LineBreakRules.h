#pragma once
// Line breaks as the drawing program makes them, offered to Qt's text layout as characters put into
// the text.

#include <QChar>
#include <QString>
#include <QVector>
#include <functional>

namespace DrawingViewer {

namespace LineBreakRules {

constexpr char16_t kZeroWidthSpace = 0x200B; // offers a break
constexpr char16_t kWordJoiner = 0x2060;     // withholds one

// Where the drawing program's line breaks differ from the Unicode rules Qt follows: it breaks after a
// hyphen inside a word before a digit ("2014-11-13T00:00", "10'-0\""), which Unicode keeps together,
// before it breaks inside a word; and it keeps a slash between letters ("POs/MOs") with its word, when
// that word fits on a line, and breaks after the slash otherwise.
// Each is a character put in front of the character at `position`: a zero-width space to offer a
// break, a word joiner to withhold one.
struct BreakRule {
    int position;
    QChar character;
};

// The text with the rules' characters in it, and a position in the text mapped to the position it
// takes then; a span that starts where a character goes in leaves it to the span before.
struct BreakableText {
    QString text;
    QVector<BreakRule> rules;
};

// `fits` says whether a word fits on one line of the frame.
BreakableText breakableOf(const QString& text, const std::function<bool(const QString&)>& fits);

} // namespace LineBreakRules

} // namespace DrawingViewer
