/*
 * Keeps the toolbar as an ordered list of buttons plus a sorted list of those that show text, and
 * converts both to and from the comma-separated string. parse and format look names up in kRows.
 * toggle uses each button's rank in kDefaultOrder to put a re-shown button back at its default
 * place. m_withText holds only buttons that are in m_buttons: setShowsText refuses the others, and
 * toggle clears the flag when it hides a button.
 */
#include "control/widgets/ToolbarButtonSet.h"

#include <algorithm>
#include <array>

namespace DrawingViewer {

namespace {

// One row per button: its name in the string form.
constexpr std::array<ToolbarButtonRow, 13> kRows{{
    {ToolbarButton::ZoomIn, "ZoomIn"},
    {ToolbarButton::ZoomOut, "ZoomOut"},
    {ToolbarButton::FitPage, "FitPage"},
    {ToolbarButton::FitWidth, "FitWidth"},
    {ToolbarButton::ActualSize, "ActualSize"},
    {ToolbarButton::PreviousPage, "PreviousPage"},
    {ToolbarButton::NextPage, "NextPage"},
    {ToolbarButton::Find, "Find"},
    {ToolbarButton::Print, "Print"},
    {ToolbarButton::Grid, "Grid"},
    {ToolbarButton::Properties, "Properties"},
    {ToolbarButton::Help, "Help"},
    {ToolbarButton::Separator, "|"},
}};

// Matched in any case by parse, and written by format for an empty set, since an empty string
// would read back as the defaults.
const QString kNoButtons = QStringLiteral("None");
// format appends it to a name; parse compares the text after the colon with it, leaving out its
// leading colon.
const QString kTextMarker = QStringLiteral(":Text");

// The default order, which also fixes where a button shown again goes.
const std::vector<ToolbarButton> kDefaultOrder{
    ToolbarButton::ZoomIn,       ToolbarButton::ZoomOut,    ToolbarButton::FitPage,
    ToolbarButton::FitWidth,     ToolbarButton::ActualSize, ToolbarButton::Separator,
    ToolbarButton::PreviousPage, ToolbarButton::NextPage,   ToolbarButton::Separator,
    ToolbarButton::Find,         ToolbarButton::Print,      ToolbarButton::Separator,
    ToolbarButton::Grid,         ToolbarButton::Properties, ToolbarButton::Help,
};

// A separator ranks by its first place, 5; a button missing from the order would rank past the
// end.
int rankOf(ToolbarButton button) {
    const auto it = std::find(kDefaultOrder.begin(), kDefaultOrder.end(), button);
    return static_cast<int>(it - kDefaultOrder.begin());
}

} // namespace

const ToolbarButtonRow& ToolbarButtonSet::rowOf(ToolbarButton button) {
    const auto it = std::find_if(kRows.begin(), kRows.end(),
                                 [&](const ToolbarButtonRow& row) { return row.button == button; });
    // An unknown value falls back to the last row, the separator's.
    return it != kRows.end() ? *it : kRows.back();
}

QString ToolbarButtonSet::nameOf(ToolbarButton button) {
    return QString::fromLatin1(rowOf(button).name);
}

const std::vector<ToolbarButton>& ToolbarButtonSet::choosable() {
    // Built once on the first call, which C++ makes thread-safe for a local static.
    static const std::vector<ToolbarButton> buttons = [] {
        std::vector<ToolbarButton> result;
        for (const ToolbarButton button : kDefaultOrder) {
            if (button != ToolbarButton::Separator) {
                result.push_back(button);
            }
        }
        return result;
    }();
    return buttons;
}

ToolbarButtonSet ToolbarButtonSet::defaults() {
    ToolbarButtonSet set;
    set.m_buttons = kDefaultOrder;
    return set;
}

ToolbarButtonSet ToolbarButtonSet::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    // Empty or whitespace-only text means the defaults.
    if (trimmed.isEmpty()) {
        return defaults();
    }
    ToolbarButtonSet set;
    if (trimmed.compare(kNoButtons, Qt::CaseInsensitive) == 0) {
        return set;
    }
    // SkipEmptyParts drops the gaps of ",," and of a trailing comma.
    for (const QString& part : trimmed.split(u',', Qt::SkipEmptyParts)) {
        // A marker this version does not know leaves the button as it is.
        const qsizetype colon = part.indexOf(u':');
        // Without a colon, indexOf gives -1 and left(-1) keeps the whole part as the name.
        const QString name = part.left(colon).trimmed();
        // "find : text" gives the name "find" with text; "Find:Bold" still adds Find, without
        // text.
        const bool withText =
            colon >= 0 && part.mid(colon + 1).trimmed().compare(kTextMarker.mid(1), Qt::CaseInsensitive) == 0;
        for (const ToolbarButtonRow& row : kRows) {
            if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0 &&
                (row.button == ToolbarButton::Separator || !set.contains(row.button))) {
                set.m_buttons.push_back(row.button);
                set.setShowsText(row.button, withText);
                break;
            }
        }
    }
    return set;
}

QString ToolbarButtonSet::format() const {
    QStringList names;
    for (const ToolbarButton button : m_buttons) {
        // A Find that shows its text is written as "Find:Text".
        names << (showsText(button) ? nameOf(button) + kTextMarker : nameOf(button));
    }
    return names.isEmpty() ? kNoButtons : names.join(u',');
}

bool ToolbarButtonSet::contains(ToolbarButton button) const {
    return std::find(m_buttons.begin(), m_buttons.end(), button) != m_buttons.end();
}

void ToolbarButtonSet::toggle(ToolbarButton button) {
    if (button == ToolbarButton::Separator) {
        return;
    }
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), button);
    // Hiding also clears the text flag, so a button shown again starts without text.
    if (it != m_buttons.end()) {
        m_buttons.erase(it);
        setShowsText(button, false);
        return;
    }
    // Before the first shown button that comes later in the default order.
    const int rank = rankOf(button);
    const auto place = std::find_if(m_buttons.begin(), m_buttons.end(), [&](ToolbarButton other) {
        return other != ToolbarButton::Separator && rankOf(other) > rank;
    });
    m_buttons.insert(place, button);
}

bool ToolbarButtonSet::showsText(ToolbarButton button) const {
    return std::find(m_withText.begin(), m_withText.end(), button) != m_withText.end();
}

void ToolbarButtonSet::setShowsText(ToolbarButton button, bool shown) {
    const auto it = std::find(m_withText.begin(), m_withText.end(), button);
    // Asking text for a separator or for a button not shown does nothing.
    if (shown && it == m_withText.end() && button != ToolbarButton::Separator && contains(button)) {
        // Kept sorted, so two sets showing the same texts compare equal.
        m_withText.insert(std::upper_bound(m_withText.begin(), m_withText.end(), button), button);
    } else if (!shown && it != m_withText.end()) {
        m_withText.erase(it);
    }
}

} // namespace DrawingViewer
