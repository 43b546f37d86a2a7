// Where a shape's hyperlink leads: a page (and shape) of the drawing shown, another Visio drawing
// read from beside this one, a web or mail address for the desktop, or nowhere. Every address that
// could start a program, or that the viewer cannot tell apart from one, is refused.

#include "control/widgets/HyperlinkTarget.h"

#include <QTest>

using namespace DrawingViewer;
using Kind = HyperlinkTarget::Kind;

// Data-driven test of HyperlinkTarget::of. Each row gives where the shown drawing came from, a
// link's address and sub-address, and the kind, page index, shape name and location expected back.
class HyperlinkTargetTest : public QObject {
    Q_OBJECT
private slots:
    void eachAddressLeadsWhereItMay_data();
    void eachAddressLeadsWhereItMay();
};

// Rows fall into four groups: within the drawing shown, another drawing, the desktop, and refused.
// Rows that name no page use -1 for page, and rows that name no shape or location use an empty
// string.
void HyperlinkTargetTest::eachAddressLeadsWhereItMay_data() {
    QTest::addColumn<QString>("drawing"); // where the drawing shown came from
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subAddress");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shapeName");
    QTest::addColumn<QString>("location");
    const QString local = QStringLiteral("/home/ann/plans/site.vsdx");
    const QString web = QStringLiteral("https://example.com/plans/site.vsdx");

    // Within the drawing shown.
    QTest::newRow("page") << local << ""
                          << "Details" << Kind::Page << 1 << ""
                          << "";
    // The page part of the sub-address matches "Floor 2" whatever its case, giving index 2 in the
    // page list built by eachAddressLeadsWhereItMay. The part after the slash becomes shapeName.
    QTest::newRow("page and shape, any case") << local << ""
                                              << "floor 2/Sheet.7" << Kind::Page << 2 << "Sheet.7"
                                              << "";
    // A page name not in the list, or an empty address with an empty sub-address, gives NoSuchPage
    // and page -1.
    QTest::newRow("no such page") << local << ""
                                  << "Roof" << Kind::NoSuchPage << -1 << ""
                                  << "";
    QTest::newRow("nothing at all") << local << ""
                                    << "" << Kind::NoSuchPage << -1 << ""
                                    << "";

    // Another drawing, opened in this viewer.
    QTest::newRow("beside this one") << local << "wiring.vsd"
                                     << "Floor 2/Sheet.7" << Kind::Drawing << -1 << ""
                                     << "/home/ann/plans/wiring.vsd";
    // A relative address resolves against the shown drawing's folder, with backslashes taken as
    // separators. Here ".." climbs out of the plans folder, so the result is the archive folder
    // beside it.
    QTest::newRow("relative, Windows style") << local << "..\\archive\\Old.VDX"
                                             << "" << Kind::Drawing << -1 << ""
                                             << "/home/ann/archive/Old.VDX";
    QTest::newRow("absolute path") << local << "/srv/share/plan.vsdx"
                                   << "" << Kind::Drawing << -1 << ""
                                   << "/srv/share/plan.vsdx";
    // Percent-escapes in a file URL are decoded, so %20 becomes a space in location.
    QTest::newRow("file URL") << local << "file:///srv/share/my%20plan.vsdm"
                              << "" << Kind::Drawing << -1 << ""
                              << "/srv/share/my plan.vsdm";
    QTest::newRow("on the web") << local << "https://example.com/d/plan.vdx"
                                << "" << Kind::Drawing << -1 << ""
                                << "https://example.com/d/plan.vdx";
    QTest::newRow("beside one from the web") << web << "../other/wiring.vsd"
                                             << "" << Kind::Drawing << -1 << ""
                                             << "https://example.com/other/wiring.vsd";

    // For the desktop's handler, once the user agrees.
    QTest::newRow("http") << local << "http://example.com/servers"
                          << "" << Kind::Web << -1 << ""
                          << "http://example.com/servers";
    // The scheme is lower-cased in location, so HTTPS becomes https, and the query is kept.
    QTest::newRow("https with a query") << local << "HTTPS://example.com/a?b=1"
                                        << "" << Kind::Web << -1 << ""
                                        << "https://example.com/a?b=1";
    QTest::newRow("mail") << local << "mailto:ann@example.com"
                          << "" << Kind::Web << -1 << ""
                          << "mailto:ann@example.com";

    // Refused: nothing of these reaches the desktop.
    const QStringList refused{
        "file:///usr/bin/xterm",
        "file:///tmp/run.sh",
        "file://fileserver/share/plan.vsd", // on another host
        "/usr/share/applications/org.example.Editor.desktop",
        "launch.desktop",
        "run.sh",
        "../bin/tool",
        "plan.vsd.sh",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "vbscript:msgbox(1)",
        "data:text/html,<b>hi</b>",
        "ftp://example.com/plan.vsd",
        "smb://fileserver/share/plan.vsd",
        "C:\\Windows\\System32\\calc.exe",
        "shell:startup",
        "https://", // no host
    };
    // Each refused address gets its own row, named after it, expecting Refused with page -1 and an
    // empty shapeName. Both "javascript" and "JavaScript" are listed, so the scheme's case does
    // not let one through.
    for (const QString& address : refused) {
        QTest::addRow("refused %s", qPrintable(address))
            << local << address << "" << Kind::Refused << -1 << ""
            << "";
    }
}

void HyperlinkTargetTest::eachAddressLeadsWhereItMay() {
    QFETCH(QString, drawing);
    QFETCH(QString, address);
    QFETCH(QString, subAddress);
    // Page names in index order: "Details" is 1 and "Floor 2" is 2 in the rows' page column.
    const QStringList pages{QStringLiteral("Start"), QStringLiteral("Details"), QStringLiteral("Floor 2")};
    const HyperlinkTarget target =
        HyperlinkTarget::of(ShapeLink{QStringLiteral("a link"), address, subAddress}, drawing, pages);
    // QTEST compares each field with the current row's column of that name.
    QTEST(target.kind, "kind");
    QTEST(target.page, "page");
    QTEST(target.shapeName, "shapeName");
    // location is compared only for Drawing and Web rows; the other rows leave that column empty.
    if (target.kind == Kind::Drawing || target.kind == Kind::Web) {
        QTEST(target.location, "location");
    }
    // For another drawing, the sub-address is expected back unchanged.
    if (target.kind == Kind::Drawing) {
        QCOMPARE(target.subAddress, subAddress);
    }
    // A message names what the link names.
    QCOMPARE(target.shown, address.isEmpty() ? subAddress : address);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication rather than a QApplication, as no widget is created
// here.
QTEST_GUILESS_MAIN(HyperlinkTargetTest)
#include "HyperlinkTargetTest.moc"
