#pragma once
// Bullets drawn from a symbol font: the drawing stores the character's code in the font (Symbol,
// Wingdings), which is no Unicode character; we draw the Unicode character that glyph shows.

#include <QString>

namespace DrawingViewer {

namespace SymbolBullet {

struct Bullet {
    QString text;
    QString fontFamily; // empty once the text is the Unicode character
};

// The bullet as Unicode text where `fontFamily` is a symbol font and each character of `text` a
// glyph of it we know; otherwise both unchanged.
Bullet toUnicode(const QString& text, const QString& fontFamily);

} // namespace SymbolBullet

} // namespace DrawingViewer
