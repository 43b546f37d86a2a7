#include "control/widgets/ToolbarButtonSet.h"

#include <algorithm>
#include <array>
#include <utility>

namespace DrawingViewer {

namespace {

constexpr std::array<std::pair<ToolbarButton, const char*>, 11> kNames{{
    {ToolbarButton::ZoomIn, "ZoomIn"},
    {ToolbarButton::ZoomOut, "ZoomOut"},
    {ToolbarButton::FitPage, "FitPage"},
    {ToolbarButton::FitWidth, "FitWidth"},
    {ToolbarButton::ActualSize, "ActualSize"},
    {ToolbarButton::PreviousPage, "PreviousPage"},
    {ToolbarButton::NextPage, "NextPage"},
    {ToolbarButton::Grid, "Grid"},
    {ToolbarButton::Properties, "Properties"},
    {ToolbarButton::Help, "Help"},
    {ToolbarButton::Separator, "|"},
}};

const QString kNoButtons = QStringLiteral("None");

// The default order, which also fixes where a button shown again goes.
const std::vector<ToolbarButton> kDefaultOrder{
    ToolbarButton::ZoomIn,     ToolbarButton::ZoomOut,   ToolbarButton::FitPage,      ToolbarButton::FitWidth,
    ToolbarButton::ActualSize, ToolbarButton::Separator, ToolbarButton::PreviousPage, ToolbarButton::NextPage,
    ToolbarButton::Separator,  ToolbarButton::Grid,      ToolbarButton::Properties,   ToolbarButton::Help,
};

int rankOf(ToolbarButton button) {
    const auto it = std::find(kDefaultOrder.begin(), kDefaultOrder.end(), button);
    return static_cast<int>(it - kDefaultOrder.begin());
}

} // namespace

QString ToolbarButtonSet::nameOf(ToolbarButton button) {
    for (const auto& [value, name] : kNames) {
        if (value == button) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

const std::vector<ToolbarButton>& ToolbarButtonSet::choosable() {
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
    if (trimmed.isEmpty()) {
        return defaults();
    }
    ToolbarButtonSet set;
    if (trimmed.compare(kNoButtons, Qt::CaseInsensitive) == 0) {
        return set;
    }
    for (const QString& part : trimmed.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        for (const auto& [value, known] : kNames) {
            if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0 &&
                (value == ToolbarButton::Separator || !set.contains(value))) {
                set.m_buttons.push_back(value);
                break;
            }
        }
    }
    return set;
}

QString ToolbarButtonSet::format() const {
    QStringList names;
    for (const ToolbarButton button : m_buttons) {
        names << nameOf(button);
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
    if (it != m_buttons.end()) {
        m_buttons.erase(it);
        return;
    }
    // Before the first shown button that comes later in the default order.
    const int rank = rankOf(button);
    const auto place = std::find_if(m_buttons.begin(), m_buttons.end(), [&](ToolbarButton other) {
        return other != ToolbarButton::Separator && rankOf(other) > rank;
    });
    m_buttons.insert(place, button);
}

} // namespace DrawingViewer
