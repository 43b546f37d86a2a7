#pragma once
// Small drawings the control's tests write themselves, so the main paths are covered on any machine,
// and the way to the real corpus when it is present.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace DrawingFixtures {

// A two-page XML drawing (4 x 3 in): page "First" holds a red 1.5 x 1 in box at (0.25, 0.5) in with
// the centred blue text "Hi", and a line from (2, 2) to (3.5, 2) in with an arrowhead at its end;
// page "Second" is empty.
QByteArray BoxAndArrowDrawing();

// A one-page XML drawing whose page "Blank" holds nothing: valid, and blank.
QByteArray BlankPageDrawing();

// An XML drawing that lost its pages and kept two masters, "Blank A" and "Blank B", that hold nothing:
// read as a stencil it gives two blank pages.
QByteArray BlankMastersWithoutPages();

// A one-page XML drawing (4 x 3 in) whose one shape (3 x 2 in at (0.5, 0.5) in, text from the top,
// margins 0.1 in left and top, Arial 12 pt) holds a list and plain paragraphs:
//  - "First item" and "Second item ..." (long enough to wrap): bullet 1, indent 0.25 in, first line
//    -0.25 in, 120 % line spacing;
//  - "Nested item": the custom bullet Symbol's 0xB7 (a bullet) at half the text's size, 0.3 in
//    before the text, indent 0.75 in, first line -0.25 in, 0.1 in before;
//  - "Solid" with a line spacing of 0 and "Fixed" with 0.4 in, 0.05 in after: no bullet.
QByteArray ListsAndSpacingDrawing();

// A one-page XML drawing "Many" of `boxes` labelled boxes in rows of 100, which libvisio takes
// seconds to read once there are thousands.
QByteArray ManyBoxesDrawing(int boxes);

// A one-page XML drawing as Visio writes it: a style sheet holding an empty fill section (`<Fill />`)
// ahead of the page, whose one shape holds the text "A & B" and a 1 x 1 in box filled green.
QByteArray EmptySectionInStyleDrawing();

// A one-page XML drawing (4 x 2 in) of three 1 x 1 in boxes side by side from (0.25, 0.5) in, 1.25 in
// apart, filled with Visio's fill patterns 2, 3 and 10 in red on blue.
QByteArray PatternFillDrawing();

// An XML drawing without pages whose one master, "Box", holds a 1 x 1 in box: read as a stencil it
// gives one page that draws.
QByteArray DrawnMasterWithoutPages();

// Writes `bytes` as `name` into `dir` and returns the path; a file that cannot be written fails the
// running test with the path and the reason.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// The corpus folder, or an empty string when it is absent.
QString CorpusDir();
// The path of a corpus file; empty when the corpus or the file is absent.
QString CorpusFile(const QString& name);

} // namespace DrawingFixtures

// Skips the running test when a corpus file is not there; fails it where the build requires the
// corpus (DRAWLET_REQUIRE_CORPUS), so no corpus test passes unseen.
#if DRAWLET_CORPUS_REQUIRED
#define DRAWLET_CORPUS_ABSENT(message) QFAIL(message)
#else
#define DRAWLET_CORPUS_ABSENT(message) QSKIP(message)
#endif
#define REQUIRE_CORPUS_FILE(variable, name)                                                                  \
    const QString variable = DrawingFixtures::CorpusFile(name);                                              \
    if (variable.isEmpty()) {                                                                                \
        DRAWLET_CORPUS_ABSENT(                                                                               \
            qPrintable(QStringLiteral("corpus file %1 is absent (DRAWLET_CORPUS_DIR)").arg(name)));          \
    }
