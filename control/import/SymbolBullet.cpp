#include "control/import/SymbolBullet.h"

#include <QHash>

namespace DrawingViewer {

namespace SymbolBullet {

namespace {

// The glyphs of the symbol fonts that serve as bullets, by their code in the font.
const QHash<char16_t, char16_t>& symbolGlyphs() {
    static const QHash<char16_t, char16_t> glyphs{
        {0xB7, 0x2022}, // bullet
        {0xA8, 0x2666}, // black diamond suit
        {0xAE, 0x2192}, // rightwards arrow
        {0xDE, 0x21D2}, // rightwards double arrow
        {0xE0, 0x25CA}, // lozenge
    };
    return glyphs;
}

const QHash<char16_t, char16_t>& wingdingsGlyphs() {
    static const QHash<char16_t, char16_t> glyphs{
        {0x6C, 0x25CF}, // black circle
        {0x6E, 0x25A0}, // black square
        {0x6F, 0x25A1}, // white square
        {0x71, 0x2751}, // lower right shadowed white square
        {0x75, 0x25C6}, // black diamond
        {0x76, 0x2756}, // black diamond minus white x
        {0xA7, 0x25AA}, // black small square
        {0xD8, 0x27A2}, // three-d top-lighted rightwards arrowhead
        {0xFC, 0x2714}, // heavy check mark
    };
    return glyphs;
}

} // namespace

Bullet toUnicode(const QString& text, const QString& fontFamily) {
    const QString family = fontFamily.trimmed().toLower();
    const QHash<char16_t, char16_t>* glyphs = family == u"symbol"      ? &symbolGlyphs()
                                              : family == u"wingdings" ? &wingdingsGlyphs()
                                                                       : nullptr;
    if (!glyphs || text.isEmpty()) {
        return {text, fontFamily};
    }
    QString mapped;
    for (const QChar character : text) {
        // A symbol font's codes may also come in its private-use page (U+F020 to U+F0FF).
        const char16_t code = character.unicode() >= 0xF000 && character.unicode() <= 0xF0FF
                                  ? static_cast<char16_t>(character.unicode() - 0xF000)
                                  : character.unicode();
        const auto found = glyphs->constFind(code);
        if (found == glyphs->constEnd()) {
            return {text, fontFamily};
        }
        mapped += QChar(*found);
    }
    return {mapped, QString()};
}

} // namespace SymbolBullet

} // namespace DrawingViewer
