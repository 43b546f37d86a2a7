/*
 * Parses a theme document into a DrawingTheme with one streaming reader. parse walks the elements
 * and keeps the names of the open ones in a path. take recognises the elements that are read
 * whole: scheme colours, variations, style list entries, font colours and typefaces. It hands each
 * one to a reader that consumes it through its own end tag, so the path stays matched. All readers
 * share the one QXmlStreamReader and must leave it just past the element they were given. A DTD,
 * an entity reference, nesting deeper than kDeepest, a root other than theme or any reader error
 * gives no theme.
 */
#include "control/import/DrawingTheme.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace DrawingViewer {

namespace {

// Widths and shadow distances are divided by this, so w="12700" gives about 0.0139 inches.
constexpr double kEmuPerInch = 914400.0;
// ang="5400000" divided by this gives 90 degrees.
constexpr double kAngleUnit = 60000.0; // of a degree
// Shares are written so that 100000 is a whole, so pos="50000" reads as 0.5.
constexpr double kShareUnit = 100000.0;
// Bounds the main loop's path and the depth counts of the readers; going deeper ends the parse
// with no theme.
constexpr int kDeepest = 64;

// The attribute divided by kShareUnit. A missing, unparsable or non-finite value gives `fallback`
// as it is, not divided.
double shareOf(const QXmlStreamReader& xml, const char* name, double fallback) {
    bool ok = false;
    const double value = xml.attributes().value(QLatin1String(name)).toDouble(&ok);
    return ok && std::isfinite(value) ? value / kShareUnit : fallback;
}

// The attribute as it is written, or `fallback` when it is missing, unparsable or non-finite.
double numberOf(const QXmlStreamReader& xml, const char* name, double fallback = 0.0) {
    bool ok = false;
    const double value = xml.attributes().value(QLatin1String(name)).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

// Reads up to the end of the element the reader stands on, skipping what it does not know.
class ThemeParser {
public:
    explicit ThemeParser(const QByteArray& xml) : m_xml(xml) {}

    std::optional<DrawingTheme> parse() {
        DrawingTheme theme;
        bool seenTheme = false;
        QStringList path;
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            // Any document type declaration or entity reference rejects the whole document instead
            // of letting it be read.
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
                return std::nullopt;
            }
            // Elements taken by a reader consumed their own end tags, so every end tag seen here
            // closes the last name pushed.
            if (token == QXmlStreamReader::EndElement) {
                path.removeLast();
                continue;
            }
            if (token != QXmlStreamReader::StartElement) {
                continue;
            }
            // Checked before anything is pushed, so the path never holds more than kDeepest names.
            if (path.size() >= kDeepest) {
                return std::nullopt;
            }
            const QString name = m_xml.name().toString();
            const QString parent = path.isEmpty() ? QString() : path.last();
            // seenTheme tells a theme apart from a document that holds no element at all.
            if (path.isEmpty()) {
                if (name != u"theme") {
                    return std::nullopt;
                }
                seenTheme = true;
            }
            // A taken element is not pushed because its reader has already passed its end tag.
            if (take(theme, name, parent, path)) {
                continue; // the element was read whole
            }
            path.append(name);
        }
        // hasError also covers the "too deep" errors that the readers raise.
        if (m_xml.hasError() || !seenTheme) {
            return std::nullopt;
        }
        return theme;
    }

private:
    // An element read whole by one of the readers; false leaves it to the main loop to enter.
    bool take(DrawingTheme& theme, const QString& name, const QString& parent, const QStringList& path) {
        // Other children of clrScheme are not taken, so the main loop enters them.
        static const QStringList kSchemeNames = {u"dk1"_qs,     u"lt1"_qs,     u"dk2"_qs,     u"lt2"_qs,
                                                 u"accent1"_qs, u"accent2"_qs, u"accent3"_qs, u"accent4"_qs,
                                                 u"accent5"_qs, u"accent6"_qs, u"hlink"_qs,   u"folHlink"_qs};
        // These test every open ancestor, not only the parent. Inside a connector scheme only its
        // line list is read, and its fill and effect lists are walked over.
        const bool inFormat = path.contains(u"fmtScheme"_qs);
        const bool inConnector = path.contains(u"fmtConnectorScheme"_qs);
        if (parent == u"clrScheme" && kSchemeNames.contains(name)) {
            const ThemeColour colour = readColourIn();
            // Only a fixed colour is kept. A scheme reference or an unreadable colour is stored as
            // an invalid QColor, so the name is still present.
            theme.schemeColours.insert(name,
                                       colour.source == ThemeColour::Source::Fixed ? colour.fixed : QColor());
            return true;
        }
        // Once the list is full the element is not taken, and the main loop walks into it instead.
        if (name == u"variationClrScheme" && theme.variationColours.size() < DrawingTheme::kMostEntries) {
            theme.variationColours.append(readVariationColours());
            return true;
        }
        if (name == u"variationStyleScheme" && theme.variationStyles.size() < DrawingTheme::kMostEntries) {
            theme.variationStyles.append(readVariationStyles());
            return true;
        }
        if (parent == u"fillStyleLst" && inFormat && !inConnector) {
            // readFill runs before the capacity check, so an entry past the cap is still consumed
            // and then dropped.
            appendCapped(theme.fills, readFill());
            return true;
        }
        if (parent == u"lnStyleLst" && name == u"ln" && (inFormat || inConnector)) {
            appendCapped(inConnector ? theme.connectorLines : theme.lines, readLine());
            return true;
        }
        if (parent == u"effectStyleLst" && name == u"effectStyle" && inFormat && !inConnector) {
            appendCapped(theme.effects, readEffect());
            return true;
        }
        // Only the first colour inside the font properties is kept.
        if (parent == u"fontStyles" && name == u"fontProps") {
            appendCapped(theme.fontColours, readColourIn());
            return true;
        }
        if ((parent == u"majorFont" || parent == u"minorFont") && path.contains(u"fontScheme"_qs)) {
            DrawingTheme::Typefaces& faces = parent == u"majorFont" ? theme.majorFont : theme.minorFont;
            // A missing typeface attribute gives an empty name, which still overwrites the slot.
            const QString typeface = m_xml.attributes().value(QLatin1String("typeface")).toString();
            if (name == u"latin") {
                faces.latin = typeface;
            } else if (name == u"ea") {
                faces.eastAsian = typeface;
            } else if (name == u"cs") {
                faces.complexScript = typeface;
            }
            // Consumes the element through its end tag, because it is not pushed onto the path.
            m_xml.skipCurrentElement();
            return true;
        }
        return false;
    }

    // Entries past kMostEntries are dropped silently.
    template <typename T> static void appendCapped(QVector<T>& list, T value) {
        if (list.size() < DrawingTheme::kMostEntries) {
            list.append(std::move(value));
        }
    }

    static bool isColourElement(QStringView name) {
        return name == u"srgbClr" || name == u"schemeClr" || name == u"sysClr" || name == u"prstClr" ||
               name == u"scrgbClr" || name == u"hslClr";
    }

    // The colour element the reader stands on, with its changes.
    ThemeColour readColour() {
        ThemeColour colour;
        const QString kind = m_xml.name().toString();
        if (kind == u"srgbClr") {
            colour.source = ThemeColour::Source::Fixed;
            // The hex value gets a '#' prefix, so val="4472C4" reads as #4472C4; sysClr uses its
            // lastClr value the same way.
            colour.fixed = QColor(u'#' + m_xml.attributes().value(QLatin1String("val")).toString());
        } else if (kind == u"sysClr") {
            colour.source = ThemeColour::Source::Fixed;
            colour.fixed = QColor(u'#' + m_xml.attributes().value(QLatin1String("lastClr")).toString());
        } else if (kind == u"schemeClr") {
            const QString scheme = m_xml.attributes().value(QLatin1String("val")).toString();
            colour.source =
                scheme == u"phClr" ? ThemeColour::Source::Placeholder : ThemeColour::Source::Scheme;
            // The text and background names stand for the first dark and light colours.
            colour.scheme = scheme == u"tx1"   ? u"dk1"_qs
                            : scheme == u"bg1" ? u"lt1"_qs
                            : scheme == u"tx2" ? u"dk2"_qs
                            : scheme == u"bg2" ? u"lt2"_qs
                                               : scheme;
        } else if (kind == u"prstClr") {
            colour.source = ThemeColour::Source::Fixed;
            // No prefix is added here, so QColor reads the value as a colour name; a name it does
            // not know leaves the colour invalid.
            colour.fixed = QColor(m_xml.attributes().value(QLatin1String("val")).toString());
        }
        // An unreadable fixed colour counts as no colour at all.
        if (colour.source == ThemeColour::Source::Fixed && !colour.fixed.isValid()) {
            colour.source = ThemeColour::Source::None;
        }
        // The children of the colour element are its changes, kept in document order with each one
        // skipped whole. A change with no val counts as 1.0, and lumMod val="75000" gives 0.75.
        while (m_xml.readNextStartElement()) {
            static const QList<QPair<QString, ThemeColour::Change>> kChanges = {
                {u"tint"_qs, ThemeColour::Change::Tint},     {u"shade"_qs, ThemeColour::Change::Shade},
                {u"alpha"_qs, ThemeColour::Change::Alpha},   {u"lumMod"_qs, ThemeColour::Change::LumMod},
                {u"lumOff"_qs, ThemeColour::Change::LumOff}, {u"satMod"_qs, ThemeColour::Change::SatMod}};
            for (const auto& [change, step] : kChanges) {
                if (m_xml.name() == change && colour.steps.size() < DrawingTheme::kMostStops) {
                    colour.steps.append({step, shareOf(m_xml, "val", 1.0)});
                }
            }
            m_xml.skipCurrentElement();
        }
        return colour;
    }

    // The first colour within the element the reader stands on.
    ThemeColour readColourIn() {
        // Called with the reader on a start tag. depth counts elements still open up to that tag's
        // end. readColour consumes a colour's own end tag, so a colour element never raises depth.
        // Once a colour is set, later colour elements count as ordinary ones.
        ThemeColour found;
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (isColourElement(m_xml.name()) && !found.isSet()) {
                    found = readColour();
                } else if (++depth > kDeepest) {
                    m_xml.raiseError(u"too deep"_qs);
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        return found;
    }

    // The slot is taken from the digits after the eight-letter prefix: varColor3 fills colours[2].
    // Each child's content is consumed whatever its name. A slot that is out of range or holds a
    // non-fixed colour keeps an invalid QColor.
    std::array<QColor, 7> readVariationColours() {
        std::array<QColor, 7> colours;
        while (m_xml.readNextStartElement()) {
            const QString name = m_xml.name().toString();
            bool ok = false;
            const int index = name.startsWith(u"varColor") ? name.mid(8).toInt(&ok) : 0;
            const ThemeColour colour = readColourIn();
            if (ok && index >= 1 && index <= 7 && colour.source == ThemeColour::Source::Fixed) {
                colours[static_cast<std::size_t>(index - 1)] = colour.fixed;
            }
        }
        return colours;
    }

    // Up to four varStyle children are read in order and the rest are skipped. A missing index
    // reads as 0.
    std::array<DrawingTheme::VariationStyle, 4> readVariationStyles() {
        std::array<DrawingTheme::VariationStyle, 4> styles{};
        std::size_t next = 0;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"varStyle" && next < styles.size()) {
                styles[next++] = {static_cast<int>(numberOf(m_xml, "fillIdx")),
                                  static_cast<int>(numberOf(m_xml, "lineIdx")),
                                  static_cast<int>(numberOf(m_xml, "effectIdx")),
                                  static_cast<int>(numberOf(m_xml, "fontIdx"))};
            }
            m_xml.skipCurrentElement();
        }
        return styles;
    }

    // A fill element (solidFill, gradFill, noFill, or one we do not draw, read as none).
    DrawingTheme::Fill readFill() {
        DrawingTheme::Fill fill;
        const QString kind = m_xml.name().toString();
        if (kind == u"solidFill") {
            fill.kind = DrawingTheme::Fill::Kind::Solid;
            fill.colour = readColourIn();
            return fill;
        }
        if (kind != u"gradFill") {
            m_xml.skipCurrentElement();
            return fill;
        }
        fill.kind = DrawingTheme::Fill::Kind::Gradient;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"gsLst") {
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() == u"gs" && fill.stops.size() < DrawingTheme::kMostStops) {
                        // A missing pos counts as 0, and any position is clamped to 0..1.
                        const double position = std::clamp(shareOf(m_xml, "pos", 0.0), 0.0, 1.0);
                        fill.stops.append({position, readColourIn()});
                    } else {
                        m_xml.skipCurrentElement();
                    }
                }
            } else if (name == u"lin") {
                // ang="2700000" gives 45 degrees.
                fill.angleDegrees = numberOf(m_xml, "ang") / kAngleUnit;
                m_xml.skipCurrentElement();
            } else if (name == u"path") {
                fill.path = true;
                // Any path value but circle, including a missing one, gives rectangles.
                fill.rectangular = m_xml.attributes().value(QLatin1String("path")) != u"circle";
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() == u"fillToRect") {
                        // The rectangle the path's centre spans, as insets from each side.
                        const double l = shareOf(m_xml, "l", 0.5), t = shareOf(m_xml, "t", 0.5);
                        const double r = shareOf(m_xml, "r", 0.5), b = shareOf(m_xml, "b", 0.5);
                        // Takes the middle of the inset rectangle. l=r=0.5 gives 0.5, and l=1, r=0
                        // gives 1. A later fillToRect replaces an earlier one.
                        fill.centre = {std::clamp((l + 1.0 - r) / 2.0, 0.0, 1.0),
                                       std::clamp((t + 1.0 - b) / 2.0, 0.0, 1.0)};
                    }
                    m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // A stable sort keeps stops with equal positions in document order.
        std::stable_sort(fill.stops.begin(), fill.stops.end(),
                         [](const auto& a, const auto& b) { return a.position < b.position; });
        // A gradient with no stops is drawn as no fill.
        if (fill.stops.isEmpty()) {
            fill.kind = DrawingTheme::Fill::Kind::None;
        }
        return fill;
    }

    DrawingTheme::Line readLine() {
        DrawingTheme::Line line;
        // A width of w="12700" gives about 0.0139 inches, and every width is clamped to 0..1 inch.
        line.widthInches = std::clamp(numberOf(m_xml, "w") / kEmuPerInch, 0.0, 1.0);
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            // When a line has more than one fill child, the last one is kept.
            if (name == u"solidFill" || name == u"gradFill" || name == u"noFill") {
                line.fill = readFill();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return line;
    }

    // Only the first outerShdw anywhere in the effect style is read. readColourIn consumes its
    // remainder and end tag, so depth is not raised for it. With no shadow, the result is empty
    // but still takes a list slot, so later styles keep their 1-based indices.
    std::optional<DrawingTheme::Shadow> readEffect() {
        std::optional<DrawingTheme::Shadow> shadow;
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (m_xml.name() == u"outerShdw" && !shadow) {
                    const double distance = numberOf(m_xml, "dist") / kEmuPerInch;
                    // dist="38100" and dir="5400000" give 1/24 inch at 90 degrees, an offset of
                    // about (0, 0.042), which points down. Both parts are clamped to ±1 inch.
                    const double direction = numberOf(m_xml, "dir") / kAngleUnit * M_PI / 180.0;
                    DrawingTheme::Shadow found;
                    found.offsetInches = {std::clamp(distance * std::cos(direction), -1.0, 1.0),
                                          std::clamp(distance * std::sin(direction), -1.0, 1.0)};
                    found.colour = readColourIn();
                    shadow = found;
                } else if (++depth > kDeepest) {
                    m_xml.raiseError(u"too deep"_qs);
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        return shadow;
    }

    QXmlStreamReader m_xml;
};

} // namespace

std::optional<DrawingTheme> DrawingTheme::read(const QByteArray& xml) {
    // Each call builds a fresh parser and reader.
    return ThemeParser(xml).parse();
}

} // namespace DrawingViewer
