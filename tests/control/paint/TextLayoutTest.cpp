// Text frames laid out: line spacing from the fonts' line boxes, paragraph spacing, the frame's margins
// and vertical alignment, bullets in their hanging indent and their symbol fonts, and where lines break
// (after a hyphen before a digit, not after a slash inside a word that fits); and frames of the same
// content sharing one layout wherever they stand.

#include "DrawingFixtures.h"
#include "control/import/DocumentImporter.h"
#include "control/import/SymbolBullet.h"
#include "control/paint/SharedTextLayouts.h"
#include "control/paint/TextFrameLayout.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace DrawingViewer;

namespace {

constexpr double kTolerance = 0.002; // inches: a fifth of a pixel at 96 per inch

// The line boxes (ascender and descender from the horizontal header) of the fonts the set-up
// installs, as shares of the em.
constexpr double kLiberationSansBox = (1854.0 + 434.0) / 2048.0;
constexpr double kLiberationSansAscent = 1854.0 / 2048.0;
constexpr double kCarlitoBox = (1536.0 + 512.0) / 2048.0;
constexpr double kCarlitoAscent = 1536.0 / 2048.0;

TextSpan spanOf(const QString& text, const QString& family = QStringLiteral("Arial"), double points = 12.0) {
    TextSpan span;
    span.text = text;
    span.fontFamily = family;
    span.fontSizePoints = points;
    return span;
}

TextParagraph paragraphOf(const TextSpan& span) {
    TextParagraph paragraph;
    paragraph.spans.append(span);
    return paragraph;
}

TextFrame frameOf(const QVector<TextParagraph>& paragraphs, QSizeF size = {3.0, 2.0}) {
    TextFrame frame;
    frame.rectInches = QRectF(QPointF(1.0, 1.0), size);
    frame.paragraphs = paragraphs;
    return frame;
}

void requireFont(const QString& family, const QString& resolved) {
    QFont font(family);
    const QString actual = QFontInfo(font).family();
    QVERIFY2(actual == resolved,
             qPrintable(QStringLiteral("%1 resolves to %2, not %3: the set-up's fonts are "
                                       "missing (scripts/packages.sh)")
                            .arg(family, actual, resolved)));
}

} // namespace

class TextLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lineSpacingCountsFromTheFontsLineBox_data();
    void lineSpacingCountsFromTheFontsLineBox();
    void firstBaselineFollowsMarginsAndVerticalAlignment_data();
    void firstBaselineFollowsMarginsAndVerticalAlignment();
    void paragraphSpacingAddsBeforeAndAfter();
    void emptyParagraphIsOneLineOfItsFont();
    void bulletHangsInTheFirstLineIndent_data();
    void bulletHangsInTheFirstLineIndent();
    void bulletLeadsCentredText();
    void linesBreakWhereTheDrawingProgramBreaksThem_data();
    void linesBreakWhereTheDrawingProgramBreaksThem();
    void importedListsAndSpacingAreLaidOut();
    void symbolFontBulletsBecomeUnicode_data();
    void symbolFontBulletsBecomeUnicode();
    void framesOfTheSameContentShareOneLayout_data();
    void framesOfTheSameContentShareOneLayout();
};

void TextLayoutTest::initTestCase() {
    requireFont(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    requireFont(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
}

void TextLayoutTest::lineSpacingCountsFromTheFontsLineBox_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("exactInches");
    QTest::addColumn<double>("pitchInches");
    const double em = 12.0 / 72.0;
    QTest::newRow("Arial at 120 %") << "Arial" << 1.2 << 0.0 << 1.2 * kLiberationSansBox * em;
    // Carlito's Windows metrics, which Qt reports, are a fifth of an em taller than its line box.
    QTest::newRow("Calibri at 120 %") << "Calibri" << 1.2 << 0.0 << 1.2 * kCarlitoBox * em;
    QTest::newRow("Calibri set solid") << "Calibri" << 1.0 << 0.0 << kCarlitoBox * em;
    QTest::newRow("exactly 0.4 in") << "Arial" << 1.2 << 0.4 << 0.4;
    QTest::newRow("exactly less than the font") << "Arial" << 1.0 << 0.1 << 0.1;
}

void TextLayoutTest::lineSpacingCountsFromTheFontsLineBox() {
    QFETCH(QString, family);
    QFETCH(double, factor);
    QFETCH(double, exactInches);
    QFETCH(double, pitchInches);
    TextParagraph paragraph =
        paragraphOf(spanOf(QStringLiteral("one") + QChar::LineSeparator + QStringLiteral("two"), family));
    paragraph.lineHeightFactor = factor;
    paragraph.lineHeightInches = exactInches;
    const TextFrameLayout layout(frameOf({paragraph, paragraph}));
    const auto lines = layout.placedLines();
    QCOMPARE(lines.size(), 4u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        QVERIFY2(std::abs(lines[i].baselineInches.y() - lines[i - 1].baselineInches.y() - pitchInches) <
                     kTolerance,
                 qPrintable(QStringLiteral("line %1 is %2 in below the one before, not %3")
                                .arg(i)
                                .arg(lines[i].baselineInches.y() - lines[i - 1].baselineInches.y())
                                .arg(pitchInches)));
    }
}

void TextLayoutTest::firstBaselineFollowsMarginsAndVerticalAlignment_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("baselineInches"); // below the frame's top
    // A 2 in frame with 0.1 in above and 0.2 in below the text: 1.7 in for one line of 12 pt Calibri
    // at 120 %, whose extra fifth goes above the text.
    const double em = 12.0 / 72.0;
    const double line = 1.2 * kCarlitoBox * em;
    const double baseline = (line - kCarlitoBox * em) + kCarlitoAscent * em;
    QTest::newRow("top") << int(Qt::AlignTop) << 0.1 + baseline;
    QTest::newRow("middle") << int(Qt::AlignVCenter) << 0.1 + (1.7 - line) / 2.0 + baseline;
    QTest::newRow("bottom") << int(Qt::AlignBottom) << 0.1 + 1.7 - line + baseline;
}

void TextLayoutTest::firstBaselineFollowsMarginsAndVerticalAlignment() {
    QFETCH(int, alignment);
    QFETCH(double, baselineInches);
    TextParagraph paragraph = paragraphOf(spanOf(QStringLiteral("Text"), QStringLiteral("Calibri")));
    paragraph.lineHeightFactor = 1.2;
    TextFrame frame = frameOf({paragraph});
    frame.paddingTop = 0.1;
    frame.paddingBottom = 0.2;
    frame.verticalAlignment = Qt::Alignment(alignment);
    const auto lines = TextFrameLayout(frame).placedLines();
    QCOMPARE(lines.size(), 1u);
    QVERIFY2(std::abs(lines[0].baselineInches.y() - frame.rectInches.top() - baselineInches) < kTolerance,
             qPrintable(QString::number(lines[0].baselineInches.y() - frame.rectInches.top())));
}

void TextLayoutTest::paragraphSpacingAddsBeforeAndAfter() {
    TextParagraph first = paragraphOf(spanOf(QStringLiteral("First")));
    first.marginTopInches = 0.07;
    first.marginBottomInches = 0.05;
    TextParagraph second = paragraphOf(spanOf(QStringLiteral("Second")));
    second.marginTopInches = 0.1;
    const auto lines = TextFrameLayout(frameOf({first, second})).placedLines();
    QCOMPARE(lines.size(), 2u);
    const double em = 12.0 / 72.0;
    // The space before the first paragraph counts too.
    QVERIFY(std::abs(lines[0].baselineInches.y() - 1.0 - (0.07 + kLiberationSansAscent * em)) < kTolerance);
    QVERIFY(std::abs(lines[1].baselineInches.y() - lines[0].baselineInches.y() -
                     (kLiberationSansBox * em + 0.05 + 0.1)) < kTolerance);
}

void TextLayoutTest::emptyParagraphIsOneLineOfItsFont() {
    // A frame of a line of text and an empty paragraph of 10 pt Calibri, centred: the empty one
    // is one line of its own span's font, not of a default font, and it is counted once.
    TextParagraph text = paragraphOf(spanOf(QStringLiteral("Text"), QStringLiteral("Calibri"), 10.0));
    TextParagraph empty = paragraphOf(spanOf(QString(), QStringLiteral("Calibri"), 10.0));
    TextFrame frame = frameOf({text, empty});
    frame.verticalAlignment = Qt::AlignVCenter;
    const auto lines = TextFrameLayout(frame).placedLines();
    QCOMPARE(lines.size(), 2u);
    const double em = 10.0 / 72.0;
    const double expected = 1.0 + (2.0 - 2.0 * kCarlitoBox * em) / 2.0 + kCarlitoAscent * em;
    QVERIFY2(std::abs(lines[0].baselineInches.y() - expected) < kTolerance,
             qPrintable(QString::number(lines[0].baselineInches.y())));
}

void TextLayoutTest::bulletHangsInTheFirstLineIndent_data() {
    QTest::addColumn<double>("marginLeft");
    QTest::addColumn<double>("indent");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("bullet");
    QTest::addColumn<double>("bulletX");
    QTest::addColumn<double>("firstTextX");
    QTest::addColumn<double>("laterTextX");
    // All from the frame's left; the bullet starts where the first line would, its text the offset after.
    QTest::newRow("hanging indent") << 0.25 << -0.25 << 0.25 << "\u2022" << 0.0 << 0.25 << 0.25;
    QTest::newRow("offset past the indent") << 0.75 << -0.25 << 0.3 << "-" << 0.5 << 0.8 << 0.75;
    QTest::newRow("no indent") << 0.0 << 0.0 << 0.25 << "\u2022" << 0.0 << 0.25 << 0.0;
    // "10000." is wider than its offset: the text follows the bullet itself (12 pt Arial: 3.06 em).
    QTest::newRow("bullet wider than its offset")
        << 0.25 << -0.25 << 0.05 << "10000." << 0.0 << 3.058 * 12.0 / 72.0 << 0.25;
}

void TextLayoutTest::bulletHangsInTheFirstLineIndent() {
    QFETCH(double, marginLeft);
    QFETCH(double, indent);
    QFETCH(double, offset);
    QFETCH(QString, bullet);
    QFETCH(double, bulletX);
    QFETCH(double, firstTextX);
    QFETCH(double, laterTextX);
    TextParagraph paragraph =
        paragraphOf(spanOf(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota")));
    paragraph.marginLeftInches = marginLeft;
    paragraph.indentInches = indent;
    paragraph.bullet = bullet;
    paragraph.bulletOffsetInches = offset;
    const TextFrameLayout layout(frameOf({paragraph}, {2.0, 2.0}));
    const auto lines = layout.placedLines();
    const auto bullets = layout.bulletOriginsInches();
    QVERIFY(lines.size() >= 2);
    QCOMPARE(bullets.size(), 1u);
    QVERIFY(bullets[0].has_value());
    const double left = 1.0;
    QVERIFY2(std::abs(bullets[0]->x() - left - bulletX) < kTolerance,
             qPrintable(QString::number(bullets[0]->x() - left)));
    QVERIFY2(std::abs(lines[0].baselineInches.x() - left - firstTextX) < 0.01,
             qPrintable(QString::number(lines[0].baselineInches.x() - left)));
    QVERIFY(std::abs(lines[1].baselineInches.x() - left - laterTextX) < kTolerance);
    QVERIFY(std::abs(bullets[0]->y() - lines[0].baselineInches.y()) < kTolerance); // on the first baseline
}

void TextLayoutTest::bulletLeadsCentredText() {
    TextParagraph paragraph = paragraphOf(spanOf(QStringLiteral("Centred")));
    paragraph.alignment = Qt::AlignHCenter;
    paragraph.bullet = QStringLiteral("\u2022");
    const TextFrameLayout layout(frameOf({paragraph}));
    const auto lines = layout.placedLines();
    const auto bullets = layout.bulletOriginsInches();
    QCOMPARE(lines.size(), 1u);
    QVERIFY(lines[0].baselineInches.x() > 1.5); // still centred
    QVERIFY(std::abs(lines[0].baselineInches.x() - bullets[0]->x() - 0.25) < kTolerance);
}

void TextLayoutTest::linesBreakWhereTheDrawingProgramBreaksThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthInches");
    QTest::addColumn<QStringList>("lines");
    // 8 pt Arial: the time stamp is about 1.06 in wide. Unicode keeps a hyphen with the digits after
    // it; the drawing program breaks there rather than inside "13T00".
    QTest::newRow("time stamp") << "2014-11-13T00:00:00" << 0.8 << QStringList{"2014-11-", "13T00:00:00"};
    QTest::newRow("time stamp after a word")
        << "Start 2014-11-13T00:00:00" << 0.8 << QStringList{"Start 2014-11-", "13T00:00:00"};
    QTest::newRow("feet and inches") << "Color 10'-0\"" << 0.55 << QStringList{"Color 10'-", "0\""};
    // A slash between letters keeps its word together, as the drawing program does; a word too long
    // for any line still breaks somewhere.
    QTest::newRow("slash in a word") << "Open POs/MOs" << 0.6 << QStringList{"Open ", "POs/MOs"};
    QTest::newRow("path too long for a line")
        << "alpha/beta/gamma" << 0.4 << QStringList{"alpha/", "beta/", "gamma"};
    QTest::newRow("date that fits") << "2014-11-13" << 0.8 << QStringList{"2014-11-13"};
    // A minus sign before a number is no word's hyphen: the number stays with it.
    QTest::newRow("minus sign") << "x -12" << 0.2 << QStringList{"x ", "-12"};
}

void TextLayoutTest::linesBreakWhereTheDrawingProgramBreaksThem() {
    QFETCH(QString, text);
    QFETCH(double, widthInches);
    QFETCH(QStringList, lines);
    const TextFrameLayout layout(
        frameOf({paragraphOf(spanOf(text, QStringLiteral("Arial"), 8.0))}, {widthInches, 1.0}));
    QStringList laidOut;
    for (const TextFrameLayout::PlacedLine& line : layout.placedLines()) {
        laidOut.append(line.text);
    }
    QCOMPARE(laidOut, lines);
}

void TextLayoutTest::importedListsAndSpacingAreLaidOut() {
    QTemporaryDir dir;
    const QString path =
        DrawingFixtures::Write(dir, QStringLiteral("lists.vdx"), DrawingFixtures::ListsAndSpacingDrawing());
    const ImportResult imported = DocumentImporter::importFile(path);
    QVERIFY(imported.succeeded());
    QCOMPARE(imported.document->pages.size(), 1u);
    const TextFrame* frame = nullptr;
    for (const DrawingItem& item : imported.document->pages[0].items) {
        if (const auto* text = std::get_if<TextFrame>(&item)) {
            frame = text;
        }
    }
    QVERIFY(frame);
    QCOMPARE(frame->paragraphs.size(), 5);

    // Every list level libvisio opens hands its bullet to its items, and a plain paragraph has none.
    const QStringList bullets{"\u2022", "\u2022", "\u2022", "", ""};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(frame->paragraphs[i].bullet, bullets[i]);
    }
    const TextParagraph& nested = frame->paragraphs[2];
    QCOMPARE(nested.bulletFontFamily, QString()); // Symbol's bullet, drawn as Unicode's
    QCOMPARE(nested.bulletSizeFactor, 0.5);
    QVERIFY(std::abs(nested.bulletOffsetInches - 0.3) < 1e-6);
    QVERIFY(std::abs(frame->paragraphs[0].bulletOffsetInches - 0.25) < 1e-6); // the default
    QVERIFY(std::abs(nested.marginLeftInches - 0.75) < 1e-6);
    QVERIFY(std::abs(nested.indentInches + 0.25) < 1e-6);
    QVERIFY(std::abs(nested.marginTopInches - 0.1) < 1e-6);
    QCOMPARE(frame->paragraphs[3].lineHeightFactor, 1.0); // a spacing of 0: set solid
    QVERIFY(std::abs(frame->paragraphs[4].lineHeightInches - 0.4) < 1e-6);
    QVERIFY(std::abs(frame->paragraphs[4].marginBottomInches - 0.05) < 1e-6);

    // Laid out: the shape's left edge is at 0.5 in, its text 0.1 in inside it.
    const TextFrameLayout layout(*frame);
    const auto lines = layout.placedLines();
    const auto origins = layout.bulletOriginsInches();
    QCOMPARE(lines.size(), 6u); // the second item wraps
    const double left = 0.6;
    QVERIFY(std::abs(origins[0]->x() - left) < kTolerance);
    QVERIFY(std::abs(lines[0].baselineInches.x() - (left + 0.25)) < kTolerance);
    QCOMPARE(lines[2].paragraph, 1);
    QVERIFY(std::abs(lines[2].baselineInches.x() - (left + 0.25)) < kTolerance); // the wrapped line
    QVERIFY(std::abs(origins[2]->x() - (left + 0.5)) < kTolerance);
    QVERIFY(std::abs(lines[3].baselineInches.x() - (left + 0.8)) < kTolerance);
    QVERIFY(!origins[3] && !origins[4]);
    // The top margin, then 20 % of a line above the first item's text (12 pt: the fixture's 0.1667 in).
    const double em = 0.1667;
    QVERIFY(std::abs(lines[0].baselineInches.y() -
                     (0.6 + 0.2 * kLiberationSansBox * em + kLiberationSansAscent * em)) < kTolerance);
    // "Solid" is one line box below the nested item, "Fixed" 0.4 in below "Solid" with its extra above.
    QVERIFY(std::abs(lines[4].baselineInches.y() - lines[3].baselineInches.y() - kLiberationSansBox * em) <
            kTolerance);
    QVERIFY(std::abs(lines[5].baselineInches.y() - lines[4].baselineInches.y() - 0.4) < kTolerance);
}

void TextLayoutTest::symbolFontBulletsBecomeUnicode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedFamily");
    QTest::newRow("Symbol's bullet") << "\u00B7"
                                     << "Symbol"
                                     << "\u2022"
                                     << "";
    QTest::newRow("its private-use code") << "\uF0B7"
                                          << "Symbol"
                                          << "\u2022"
                                          << "";
    QTest::newRow("Wingdings' square") << "\u00A7"
                                       << "Wingdings"
                                       << "\u25AA"
                                       << "";
    QTest::newRow("Wingdings 2 is its own font") << "\u00A7"
                                                 << "Wingdings 2"
                                                 << "\u00A7"
                                                 << "Wingdings 2";
    QTest::newRow("a glyph we do not know") << "A"
                                            << "Wingdings"
                                            << "A"
                                            << "Wingdings";
    QTest::newRow("a text font") << "\u00B7"
                                 << "Arial"
                                 << "\u00B7"
                                 << "Arial";
}

void TextLayoutTest::symbolFontBulletsBecomeUnicode() {
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedFamily);
    const SymbolBullet::Bullet bullet = SymbolBullet::toUnicode(text, family);
    QCOMPARE(bullet.text, expectedText);
    QCOMPARE(bullet.fontFamily, expectedFamily);
}

namespace {
// What tells two frames apart, and whether they still lay out alike.
struct FrameChange {
    const char* name;
    void (*apply)(TextFrame&);
    bool shared;
};
const FrameChange kFrameChanges[] = {
    {"moved", [](TextFrame& f) { f.rectInches.translate(4.5, -0.75); }, true},
    {"turned", [](TextFrame& f) { f.rotationDegrees = 30.0; }, true},
    {"background", [](TextFrame& f) { f.background = Qt::yellow; }, true},
    {"narrower", [](TextFrame& f) { f.rectInches.setWidth(1.5); }, false},
    {"taller", [](TextFrame& f) { f.rectInches.setHeight(3.0); }, false},
    {"padded", [](TextFrame& f) { f.paddingTop = 0.1; }, false},
    {"bottom", [](TextFrame& f) { f.verticalAlignment = Qt::AlignBottom; }, false},
    {"text", [](TextFrame& f) { f.paragraphs[0].spans[0].text += u'!'; }, false},
    {"colour", [](TextFrame& f) { f.paragraphs[0].spans[0].color = Qt::red; }, false},
    {"bold", [](TextFrame& f) { f.paragraphs[1].spans[0].bold = true; }, false},
    {"centred", [](TextFrame& f) { f.paragraphs[1].alignment = Qt::AlignHCenter; }, false},
};
} // namespace

void TextLayoutTest::framesOfTheSameContentShareOneLayout_data() {
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(kFrameChanges)); ++i) {
        QTest::newRow(kFrameChanges[i].name) << i;
    }
}

void TextLayoutTest::framesOfTheSameContentShareOneLayout() {
    QFETCH(int, change);
    const bool shared = kFrameChanges[change].shared;
    TextFrame original =
        frameOf({paragraphOf(spanOf(QStringLiteral("Core switch, rack 4"))),
                 paragraphOf(spanOf(QStringLiteral("10.0.4.1 to 10.0.4.254"), "Calibri", 9))},
                {1.2, 0.8});
    original.verticalAlignment = Qt::AlignVCenter;
    TextFrame other = original;
    kFrameChanges[change].apply(other);

    SharedTextLayouts layouts;
    layouts.layOut(original);
    const TextFrameLayout layout = layouts.layOut(other);
    QCOMPARE(layouts.distinctCount(), shared ? 1 : 2);
    QCOMPARE(SharedTextLayouts::sameContent(original, other), shared);

    // Shared or not, the frame's layout is the one it would have alone.
    const TextFrameLayout alone(other);
    const auto lines = layout.placedLines();
    const auto expected = alone.placedLines();
    QCOMPARE(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].text, expected[i].text);
        QVERIFY(std::abs(lines[i].baselineInches.x() - expected[i].baselineInches.x()) < 1e-9);
        QVERIFY(std::abs(lines[i].baselineInches.y() - expected[i].baselineInches.y()) < 1e-9);
    }
    QImage drawn(400, 300, QImage::Format_ARGB32_Premultiplied);
    QImage drawnAlone(drawn.size(), drawn.format());
    for (auto [image, what] : {std::pair{&drawn, &layout}, std::pair{&drawnAlone, &alone}}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.translate(-100, 0);
        painter.scale(60, 60);
        what->draw(painter);
    }
    QCOMPARE(drawn, drawnAlone);
}

QTEST_MAIN(TextLayoutTest)
#include "TextLayoutTest.moc"
