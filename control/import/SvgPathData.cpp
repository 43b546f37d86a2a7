/*
 * Parses SVG path data into a QPainterPath. PathDataReader scans the string: separators, commands,
 * numbers and arc flags. `parseSvgPathData` runs one command per loop pass, tracking the current
 * point, the subpath's start and the last control point for the smooth curve forms. Numbers
 * without a new command repeat the previous command. The first malformed or unknown token ends the
 * parse, returning the path built up to that point.
 */
#include "control/import/SvgPathData.h"

#include "control/import/EllipticArc.h"

#include <QChar>
#include <cmath>
#include <optional>

namespace DrawingViewer {

namespace {

class PathDataReader {
public:
    explicit PathDataReader(const QString& data) : m_data(data) {}

    bool atEnd() {
        skipSeparators();
        return m_pos >= m_data.size();
    }
    // A sign, a digit or a dot starts a number; any other character is taken as a command.
    bool nextIsNumber() {
        skipSeparators();
        if (m_pos >= m_data.size()) {
            return false;
        }
        const QChar c = m_data[m_pos];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // Takes one character without checks. The caller reaches it only when input remains and the
    // next token is not a number.
    QChar command() { return m_data[m_pos++]; }

    // Scans an optional sign, digits, at most one dot before the exponent, and an exponent with
    // its own sign. "1.5.5" reads 1.5 and leaves ".5" for the next number. An empty span or a
    // non-finite value such as "1e999" gives nullopt.
    std::optional<double> number() {
        skipSeparators();
        const qsizetype start = m_pos;
        if (m_pos < m_data.size() && (m_data[m_pos] == u'-' || m_data[m_pos] == u'+')) {
            ++m_pos;
        }
        bool seenDot = false;
        bool seenExponent = false;
        while (m_pos < m_data.size()) {
            const QChar c = m_data[m_pos];
            if (c.isDigit()) {
                ++m_pos;
            } else if (c == u'.' && !seenDot && !seenExponent) {
                seenDot = true;
                ++m_pos;
            } else if ((c == u'e' || c == u'E') && !seenExponent) {
                seenExponent = true;
                ++m_pos;
                if (m_pos < m_data.size() && (m_data[m_pos] == u'-' || m_data[m_pos] == u'+')) {
                    ++m_pos;
                }
            } else {
                break;
            }
        }
        bool ok = false;
        const double value = m_data.mid(start, m_pos - start).toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    }

    // An arc flag may be written without a separator before the next number ("a1 1 0 011 1").
    std::optional<bool> flag() {
        skipSeparators();
        // Reads a single character, so "011" yields the flags 0 and 1 and leaves "1" to be read as
        // a number.
        if (m_pos < m_data.size() && (m_data[m_pos] == u'0' || m_data[m_pos] == u'1')) {
            return m_data[m_pos++] == u'1';
        }
        return std::nullopt;
    }

private:
    void skipSeparators() {
        while (m_pos < m_data.size() && (m_data[m_pos].isSpace() || m_data[m_pos] == u',')) {
            ++m_pos;
        }
    }

    const QString& m_data;
    qsizetype m_pos = 0;
};

} // namespace

QPainterPath parseSvgPathData(const QString& data) {
    QPainterPath path;
    PathDataReader reader(data);
    QChar command;
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl; // of the previous C/S or Q/T, for the smooth forms
    QChar lastCommand;

    while (!reader.atEnd()) {
        // A number with no command before it repeats the last command. A number before any command
        // ends the parse.
        if (!reader.nextIsNumber()) {
            command = reader.command();
        } else if (command.isNull()) {
            return path;
        }
        const bool relative = command.isLower();
        // Relative coordinates are offset from the current point as it stood when this segment
        // began.
        const QPointF origin = relative ? current : QPointF();
        auto point = [&]() -> std::optional<QPointF> {
            const auto x = reader.number();
            const auto y = reader.number();
            if (!x || !y) {
                return std::nullopt;
            }
            return origin + QPointF(*x, *y);
        };
        const QChar kind = command.toUpper();
        if (kind == u'Z') {
            path.closeSubpath();
            // A relative command after a close starts from the subpath's start.
            current = subpathStart;
            lastCommand = kind;
            command = QChar(); // a close takes no numbers: one after it ends the data
            continue;
        }
        if (kind == u'M') {
            const auto p = point();
            if (!p) {
                return path;
            }
            path.moveTo(*p);
            current = subpathStart = *p;
            command = relative ? QChar(u'l') : QChar(u'L'); // further pairs are line-tos
        } else if (kind == u'L') {
            const auto p = point();
            if (!p) {
                return path;
            }
            path.lineTo(*p);
            current = *p;
        } else if (kind == u'H' || kind == u'V') {
            const auto v = reader.number();
            if (!v) {
                return path;
            }
            // H sets x and V sets y; a relative form adds to the current coordinate.
            current = kind == u'H' ? QPointF(*v + (relative ? current.x() : 0.0), current.y())
                                   : QPointF(current.x(), *v + (relative ? current.y() : 0.0));
            path.lineTo(current);
        } else if (kind == u'C' || kind == u'S') {
            std::optional<QPointF> c1;
            if (kind == u'C') {
                c1 = point();
            } else {
                // The first control point is the last one reflected through the current point:
                // current (10, 10) and last control (8, 6) give (12, 14). Without a preceding C or
                // S, the current point is used.
                c1 = (lastCommand == u'C' || lastCommand == u'S') ? 2 * current - lastControl : current;
            }
            const auto c2 = point();
            const auto p = point();
            if (!c1 || !c2 || !p) {
                return path;
            }
            path.cubicTo(*c1, *c2, *p);
            lastControl = *c2;
            current = *p;
        } else if (kind == u'Q' || kind == u'T') {
            std::optional<QPointF> c;
            if (kind == u'Q') {
                c = point();
            } else {
                // As for S, the reflection applies only after a Q or T.
                c = (lastCommand == u'Q' || lastCommand == u'T') ? 2 * current - lastControl : current;
            }
            const auto p = point();
            if (!c || !p) {
                return path;
            }
            path.quadTo(*c, *p);
            lastControl = *c;
            current = *p;
        } else if (kind == u'A') {
            const auto rx = reader.number();
            const auto ry = reader.number();
            const auto rotation = reader.number();
            // The flags are read with `flag`, so they may run into the next number.
            const auto large = reader.flag();
            const auto sweep = reader.flag();
            const auto p = point();
            if (!rx || !ry || !rotation || !large || !sweep || !p) {
                return path;
            }
            appendEllipticArc(path, *p, *rx, *ry, *rotation, *large, *sweep);
            current = *p;
        } else {
            // An unknown command letter ends the parse.
            return path;
        }
        // Recorded so that S and T know whether the previous segment left a control point to
        // reflect.
        lastCommand = kind;
    }
    return path;
}

} // namespace DrawingViewer
