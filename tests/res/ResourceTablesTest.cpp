// The shared toolbar and icon, and dialog templates 100 and 310 in both languages.

#include "framework/Resources.h"
#include "res/DrawletResources.h"
#include "res/resource.h"

#include <QImage>
#include <QRegularExpression>
#include <QtTest>
#include <span>

namespace {
using Kind = DialogControlKind;

// Describes one control as the template must hold it. A null text skips the text comparison, but
// the style must equal this value exactly rather than merely contain these bits.
struct ExpectedControl {
    Kind kind;
    int id;
    int x, y, cx, cy;
    const char8_t* text;
    DWORD style;
};

// Used by both language rows of the about box, because its controls are identical in both; only
// the dialog caption differs.
constexpr ExpectedControl AboutControls[] = {
    {Kind::Icon, -1, 14, 14, 20, 20, u8"128", 0},
    {Kind::Static, -1, 42, 14, 114, 8, u8"Drawlet, Version 1.0.0", SS_NOPREFIX},
    {Kind::Static, -1, 42, 26, 114, 8, nullptr, 0}, // the copyright line, checked on its own
    {Kind::DefPushButton, 1, 113, 41, 50, 14, u8"OK", WS_GROUP | WS_TABSTOP},
    {Kind::SysLink, 1001, 42, 42, 60, 14,
     u8"<a href=\"https://drawlet.example.org/\">drawlet.example.org</a>", WS_TABSTOP},
};

constexpr ExpectedControl OpenUrlEnglish[] = {
    {Kind::Static, -1, 7, 7, 202, 8, u8"Enter URL (e.g. https://www.example.com/drawings/MyDiagram.vsdx):",
     0},
    {Kind::Edit, 1002, 7, 18, 297, 14, u8"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {Kind::DefPushButton, 1, 198, 36, 50, 14, u8"OK", WS_TABSTOP},
    {Kind::PushButton, 2, 254, 36, 50, 14, u8"Cancel", WS_TABSTOP},
};

// Shares identifiers and most geometry with OpenUrlEnglish. The differences are the texts and the
// static prompt's width, 224 against 202.
constexpr ExpectedControl OpenUrlGerman[] = {
    {Kind::Static, -1, 7, 7, 224, 8,
     u8"URL eingeben (z.B. https://www.example.com/Zeichnungen/MeinDiagramm.vsdx):", 0},
    {Kind::Edit, 1002, 7, 18, 297, 14, u8"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {Kind::DefPushButton, 1, 198, 36, 50, 14, u8"OK", WS_TABSTOP},
    {Kind::PushButton, 2, 254, 36, 50, 14, u8"Abbrechen", WS_TABSTOP},
};

// One dialog to check. Its controls span must match the template's controls index by index, in
// order.
struct ExpectedDialog {
    ResourceLanguage language;
    UINT id;
    int cx, cy;
    const char8_t* caption;
    std::span<const ExpectedControl> controls;
};

const ExpectedDialog Dialogs[] = {
    {ResourceLanguage::English, IDD_ABOUTBOX, 170, 62, u8"About Drawlet", AboutControls},
    {ResourceLanguage::German, IDD_ABOUTBOX, 170, 62, u8"Über Drawlet", AboutControls},
    {ResourceLanguage::English, IDD_OPEN_URL, 311, 58, u8"Open URL", OpenUrlEnglish},
    {ResourceLanguage::German, IDD_OPEN_URL, 311, 58, u8"URL öffnen", OpenUrlGerman},
};

// map::at throws when the language set lacks the dialog, so an unknown identifier ends the calling
// test function with an exception.
const DialogResource& Dialog(ResourceLanguage language, UINT id) {
    return AfxResourceSet(language)->dialogs.at(id);
}
} // namespace

class ResourceTablesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterDrawletResources(); }

    // Rows carry only an index into Dialogs and are tagged with the dialog identifier and its
    // language.
    void dialogTemplatesHoldEveryControl_data() {
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < std::size(Dialogs); ++row)
            QTest::addRow("%u %s", Dialogs[row].id,
                          Dialogs[row].language == ResourceLanguage::German ? "German" : "English")
                << int(row);
    }
    void dialogTemplatesHoldEveryControl() {
        QFETCH(int, row);
        const ExpectedDialog& expected = Dialogs[row];
        const DialogResource& dialog = Dialog(expected.language, expected.id);
        QCOMPARE(dialog.cx, expected.cx);
        QCOMPARE(dialog.cy, expected.cy);
        QCOMPARE(dialog.caption, QString::fromUtf8(expected.caption));
        QCOMPARE(dialog.fontName, QStringLiteral("MS Shell Dlg"));
        QCOMPARE(dialog.pointSize, 8);
        // Only these three style bits are required; any other dialog style bits may be set or not.
        QCOMPARE(dialog.style & (DS_MODALFRAME | WS_CAPTION | WS_SYSMENU),
                 DS_MODALFRAME | WS_CAPTION | WS_SYSMENU);
        // The counts are compared before the loop. QCOMPARE returns on failure, so the loop never
        // indexes past the expected span.
        QCOMPARE(dialog.controls.size(), expected.controls.size());
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const DialogControlResource& control = dialog.controls[i];
            const ExpectedControl& want = expected.controls[i];
            QCOMPARE(control.kind, want.kind);
            QCOMPARE(control.id, want.id);
            QCOMPARE(QRect(control.x, control.y, control.cx, control.cy),
                     QRect(want.x, want.y, want.cx, want.cy));
            if (want.text)
                QCOMPARE(control.text, QString::fromUtf8(want.text));
            QCOMPARE(control.style, want.style);
        }
    }

    // Every control text must be the same in both languages; geometry and styles are already
    // covered by the shared AboutControls rows.
    void aboutBoxDiffersOnlyInItsCaption() {
        const DialogResource& english = Dialog(ResourceLanguage::English, IDD_ABOUTBOX);
        const DialogResource& german = Dialog(ResourceLanguage::German, IDD_ABOUTBOX);
        QCOMPARE(german.controls.size(), english.controls.size());
        for (std::size_t i = 0; i < english.controls.size(); ++i)
            QCOMPARE(german.controls[i].text, english.controls[i].text);
        static const QRegularExpression notice(QStringLiteral("^Copyright \\S+ 20\\d\\d \\S"));
        QVERIFY(notice.match(english.controls[2].text).hasMatch());
    }

    // The strip holds one 16 by 15 image per listed button except the separator, side by side. So
    // five entries give a width of 4 * 16 = 64.
    void toolbarHasItsButtonsAndOneImagePerButton() {
        const ToolbarResource* toolbar = AfxFindToolbar(IDR_MAINFRAME);
        QVERIFY(toolbar);
        QCOMPARE(QSize(toolbar->buttonWidth, toolbar->buttonHeight), QSize(16, 15));
        const std::vector<UINT> buttons{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_APP_ABOUT};
        QCOMPARE(toolbar->buttons, buttons);
        const QImage strip(toolbar->imagePath);
        QCOMPARE(strip.size(), QSize(4 * 16, 15));
        // Each button's image has something drawn in it.
        for (int button = 0; button < 4; ++button) {
            bool drawn = false;
            for (int y = 0; y < 15 && !drawn; ++y)
                for (int x = 0; x < 16 && !drawn; ++x)
                    drawn = qAlpha(strip.pixel(button * 16 + x, y)) > 128;
            QVERIFY2(drawn, qPrintable(QString::number(button)));
        }
    }

    void iconRendersAtEverySize_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 24, 32, 48, 64, 72, 96, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    // QIcon::pixmap may return a smaller pixmap than requested, so the size check proves the icon
    // scales to each listed size. The centre pixel must also be fully opaque.
    void iconRendersAtEverySize() {
        QFETCH(int, size);
        const QIcon icon = AfxLoadIcon(IDR_MAINFRAME);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) == 255);
        // The committed rendering for the desktop's icon theme has the same size.
        const QImage rendering(QStringLiteral(DRAWLET_RES_DIR "/images/drawlet-%1.png").arg(size));
        QCOMPARE(rendering.size(), QSize(size, size));
    }
};

QTEST_MAIN(ResourceTablesTest)
#include "ResourceTablesTest.moc"
