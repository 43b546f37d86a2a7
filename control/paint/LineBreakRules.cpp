/*
 * Finds the places where the drawing program's breaks differ, which are a hyphen before a digit
 * and a slash between letters, and gives each a rule; breakableOf then copies the text with each
 * rule's character inserted before its position.
 */
#include "control/paint/LineBreakRules.h"

namespace DrawingViewer {

namespace LineBreakRules {

namespace {

// The run of characters without a space around `position`, as [start, end).
std::pair<int, int> wordAround(const QString& text, int position) {
    int start = position;
    while (start > 0 && !text.at(start - 1).isSpace()) {
        --start;
    }
    int end = position;
    while (end < text.size() && !text.at(end).isSpace()) {
        ++end;
    }
    return {start, end};
}

QVector<BreakRule> breakRulesOf(const QString& text, const std::function<bool(const QString&)>& fits) {
    QVector<BreakRule> rules;
    // Whether the word last looked at fits: a word with many slashes is measured once.
    std::pair<int, int> word{-1, -1};
    bool wordFits = false;
    // Measures again only when the position leaves the cached word, so every slash in "a/b/c"
    // reuses one call to fits.
    const auto fitsAround = [&](int position) {
        if (position < word.first || position >= word.second) {
            word = wordAround(text, position);
            wordFits = fits(text.mid(word.first, word.second - word.first));
        }
        return wordFits;
    };
    for (int i = 1; i + 1 < text.size(); ++i) {
        const QChar before = text.at(i - 1);
        const QChar after = text.at(i + 1);
        // In "2014-11" the hyphen sits at 4 and a digit follows it, so a zero-width space goes in
        // at 5, before the "1".
        if (text.at(i) == u'-' && !before.isSpace() && after.isDigit()) {
            rules.append({i + 1, QChar(kZeroWidthSpace)});
        } else if (text.at(i) == u'/' && before.isLetterOrNumber() && after.isLetter() && fitsAround(i)) {
            rules.append({i + 1, QChar(kWordJoiner)});
        }
    }
    return rules;
}

} // namespace

BreakableText breakableOf(const QString& text, const std::function<bool(const QString&)>& fits) {
    BreakableText result;
    result.rules = breakRulesOf(text, fits);
    result.text.reserve(text.size() + result.rules.size());
    int from = 0;
    // Rules come in ascending position, so each step copies the text since the previous rule and
    // then adds its character; the text grows by one character per rule.
    for (const BreakRule& rule : result.rules) {
        result.text += QStringView(text).mid(from, rule.position - from);
        result.text += rule.character;
        from = rule.position;
    }
    result.text += QStringView(text).mid(from);
    return result;
}

} // namespace LineBreakRules

} // namespace DrawingViewer
