// The one table of the viewer's commands: each does what its row says, no key stands for two of
// them, every toolbar button has its text, tip and bundled icon there, and the context menu built
// from it shows its commands in their order, enabled as the viewer's state allows.

#include "control/widgets/ViewerCommandTable.h"
#include "control/widgets/ViewerContextMenu.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace DrawingViewer;

namespace {

// Records what a command asks of the window, on a drawing of five pages showing the third.
class RecordingTarget : public ViewerCommandTarget {
public:
    // Each override appends exactly one string, so a test can compare the whole list against a
    // single expected call; a command that calls twice, or not at all, changes the list.
    QStringList calls;
    // Page 2 of 5 gives each page command its own index: previous is 1, next is 3, first is 0 and
    // last is 4, which are the numbers the data rows expect.
    int currentPage() const override { return 2; }
    int pageCount() const override { return 5; }
    void showPage(int index) override { calls << QStringLiteral("showPage %1").arg(index); }
    // QString::arg(double) prints the factor as given, so 1.25 becomes "zoomBy 1.25" and 0.8
    // becomes "zoomBy 0.8". setZoomFromUser likewise gives "setZoom 0" for fit page and "setZoom
    // 1" for actual size.
    void zoomBy(double factor) override { calls << QStringLiteral("zoomBy %1").arg(factor); }
    void setZoomFromUser(double zoom) override { calls << QStringLiteral("setZoom %1").arg(zoom); }
    void fitWidth() override { calls << QStringLiteral("fitWidth"); }
    void openFind() override { calls << QStringLiteral("openFind"); }
    void findStep(int direction) override { calls << QStringLiteral("findStep %1").arg(direction); }
    void copySelection() override { calls << QStringLiteral("copySelection"); }
    void followMenuLink() override { calls << QStringLiteral("followMenuLink"); }
    void print() override { calls << QStringLiteral("print"); }
    void toggleGrid() override { calls << QStringLiteral("toggleGrid"); }
    void toggleShapeDataPanel() override { calls << QStringLiteral("toggleShapeDataPanel"); }
    void showProperties() override { calls << QStringLiteral("showProperties"); }
    void showHelp(int topic) override { calls << QStringLiteral("showHelp %1").arg(topic); }
    void showAbout() override { calls << QStringLiteral("showAbout"); }
};

} // namespace

class ViewerCommandTableTest : public QObject {
    Q_OBJECT
private slots:
    void eachCommandDoesWhatItsRowSays_data();
    void eachCommandDoesWhatItsRowSays();
    void noKeyStandsForTwoCommands();
    void everyToolbarButtonHasItsTextTipAndBundledIcon_data();
    void everyToolbarButtonHasItsTextTipAndBundledIcon();
    void theContextMenuShowsItsCommandsEnabledAsTheStateAllows_data();
    void theContextMenuShowsItsCommandsEnabledAsTheStateAllows();
    void everyRowWithAnIconHasItsBundledFallback();
};

// Each row pairs a command with the one call the recording target must log for it. Help's topic 1
// and the find directions 1 and -1 are part of the expected text.
void ViewerCommandTableTest::eachCommandDoesWhatItsRowSays_data() {
    QTest::addColumn<ViewerCommand>("command");
    QTest::addColumn<QString>("call");
    QTest::newRow("follow link") << ViewerCommand::FollowLink << "followMenuLink";
    QTest::newRow("copy") << ViewerCommand::CopyText << "copySelection";
    QTest::newRow("zoom in") << ViewerCommand::ZoomIn << "zoomBy 1.25";
    QTest::newRow("zoom out") << ViewerCommand::ZoomOut << "zoomBy 0.8";
    QTest::newRow("fit page") << ViewerCommand::FitPage << "setZoom 0";
    QTest::newRow("fit width") << ViewerCommand::FitWidth << "fitWidth";
    QTest::newRow("actual size") << ViewerCommand::ActualSize << "setZoom 1";
    QTest::newRow("previous page") << ViewerCommand::PreviousPage << "showPage 1";
    QTest::newRow("next page") << ViewerCommand::NextPage << "showPage 3";
    QTest::newRow("first page") << ViewerCommand::FirstPage << "showPage 0";
    QTest::newRow("last page") << ViewerCommand::LastPage << "showPage 4";
    QTest::newRow("find") << ViewerCommand::Find << "openFind";
    QTest::newRow("find next") << ViewerCommand::FindNext << "findStep 1";
    QTest::newRow("find previous") << ViewerCommand::FindPrevious << "findStep -1";
    QTest::newRow("print") << ViewerCommand::Print << "print";
    QTest::newRow("grid") << ViewerCommand::Grid << "toggleGrid";
    QTest::newRow("properties") << ViewerCommand::Properties << "showProperties";
    QTest::newRow("shape data") << ViewerCommand::ShapeData << "toggleShapeDataPanel";
    QTest::newRow("help") << ViewerCommand::Help << "showHelp 1";
    QTest::newRow("about") << ViewerCommand::About << "showAbout";
}

// Checks that run makes exactly one call on the target. It also checks that looking the command up
// with rowOf returns the row that names that same command.
void ViewerCommandTableTest::eachCommandDoesWhatItsRowSays() {
    QFETCH(ViewerCommand, command);
    QFETCH(QString, call);
    RecordingTarget target;
    ViewerCommandTable::run(command, target);
    QCOMPARE(target.calls, QStringList{call});
    QCOMPARE(ViewerCommandTable::rowOf(command).command, command);
}

// The page view's keys count whatever their modifiers, so there a key code stands for one command.
void ViewerCommandTableTest::noKeyStandsForTwoCommands() {
    // These are two maps for two kinds of clash. commandOfKey is keyed by the whole sequence as
    // portable text, so the same full shortcut may not appear twice. commandOfViewKey is keyed by
    // the first key's code without its modifiers, and only for PageView rows, so "F" and "Ctrl+F"
    // there would count as the same key.
    QHash<QString, QString> commandOfKey;
    QHash<int, QString> commandOfViewKey;
    for (const ViewerCommandRow& row : ViewerCommandTable::rows()) {
        const QString command = QString::number(static_cast<int>(row.command));
        for (const QKeySequence& keys : ViewerCommandTable::keysOf(row)) {
            // An empty sequence means the row's key text gave nothing usable; the message shows
            // that raw text.
            QVERIFY2(!keys.isEmpty(), row.keys);
            const QString key = keys.toString(QKeySequence::PortableText);
            QVERIFY2(!commandOfKey.contains(key), qPrintable(key));
            commandOfKey.insert(key, command);
            if (row.reach == KeyReach::PageView) {
                QVERIFY2(!commandOfViewKey.contains(keys[0].key()), qPrintable(key));
                commandOfViewKey.insert(keys[0].key(), command);
            }
        }
    }
    // These are spot checks that both maps were filled. Shift+F3 is in the full map, and the bare
    // Equal key is in the view map.
    QVERIFY(commandOfKey.contains(QStringLiteral("Shift+F3")));
    QVERIFY(commandOfViewKey.contains(Qt::Key_Equal)); // zoom in without Shift
}

// Buttons missing from this hash get an empty tip from value(), and for those the test skips the
// tooltip comparison.
void ViewerCommandTableTest::everyToolbarButtonHasItsTextTipAndBundledIcon_data() {
    QTest::addColumn<ToolbarButton>("button");
    QTest::addColumn<QString>("tip");
    const QHash<ToolbarButton, QString> tips{
        {ToolbarButton::ZoomIn, "Zoom In (+)"},
        {ToolbarButton::ZoomOut, "Zoom Out (-)"},
        {ToolbarButton::PreviousPage, "Previous Page (PgUp)"},
        {ToolbarButton::NextPage, "Next Page (PgDown)"},
        {ToolbarButton::Find, "Find (Ctrl+F)"},
        {ToolbarButton::Print, "Print... (Ctrl+P)"},
        {ToolbarButton::Grid, "Grid"},
        {ToolbarButton::Help, "Help"},
    };
    for (const ToolbarButton button : ToolbarButtonSet::choosable()) {
        QTest::addRow("%s", qPrintable(ToolbarButtonSet::nameOf(button))) << button << tips.value(button);
    }
}

void ViewerCommandTableTest::everyToolbarButtonHasItsTextTipAndBundledIcon() {
    QFETCH(ToolbarButton, button);
    QFETCH(QString, tip);
    const ViewerCommandRow* row = ViewerCommandTable::rowOf(button);
    QVERIFY(row);
    QVERIFY(!ViewerCommandTable::textOf(*row).isEmpty());
    // The row's icon name must exist as a bundled SVG resource, and iconOf must also give a
    // non-null icon. A theme icon alone does not pass.
    const QString icon = QStringLiteral(":/drawlet/control/icons/%1.svg").arg(QLatin1String(row->icon));
    QVERIFY2(QFile::exists(icon), qPrintable(icon));
    QVERIFY(!ViewerCommandTable::iconOf(*row).isNull());
    if (!tip.isEmpty()) {
        // Turning "Meta+" into "Ctrl+" lets one expected string match whichever of the two names
        // the tooltip uses for the modifier.
        QCOMPARE(
            ViewerCommandTable::toolTipOf(*row).replace(QStringLiteral("Meta+"), QStringLiteral("Ctrl+")),
            tip);
    }
}

// Compare the first two rows: the drawing and text-selection flags enable the view and copy items,
// the third flag turns Properties off, and the fourth checks Grid. Grid and Shape Data stay
// enabled even with nothing open.
void ViewerCommandTableTest::theContextMenuShowsItsCommandsEnabledAsTheStateAllows_data() {
    QTest::addColumn<ViewerCommandState>("state");
    QTest::addColumn<QString>(
        "shown"); // texts, "|" a separator, "-" before a disabled one, "*" a checked one
    QTest::newRow("nothing open") << ViewerCommandState{false, false, true, false}
                                  << "-Follow Link,-Copy Text,|,-Zoom In,-Zoom Out,-Fit Page,-Fit "
                                     "Width,-Actual Size,|,-Previous Page,-Next Page,|,"
                                     "-Find,-Print...,|,Grid,Properties,Shape Data";
    QTest::newRow("a drawing, text selected, grid on, no properties")
        << ViewerCommandState{true, true, false, true}
        << "-Follow Link,Copy Text,|,Zoom In,Zoom Out,Fit Page,Fit Width,Actual Size,|,Previous Page,Next "
           "Page,|,"
           "Find,Print...,|,*Grid,-Properties,Shape Data";
    // The only change from "nothing open" plus a drawing is the fifth member, a link name, and it
    // enables just Follow Link.
    QTest::newRow("a drawing, opened on a link")
        << ViewerCommandState{true, false, true, false, {QStringLiteral("Vendor")}}
        << "Follow Link,-Copy Text,|,Zoom In,Zoom Out,Fit Page,Fit "
           "Width,Actual Size,|,Previous Page,Next Page,|,"
           "Find,Print...,|,Grid,Properties,Shape Data";
}

// choose shows the menu and blocks in its own event loop. The zero-delay timer is queued first, so
// it fires inside that loop, reads the active popup, records it, and closes it. Closing without
// picking anything makes choose return nullopt. If no popup was found, "no menu shown" goes into
// the list so the comparison fails with a readable text.
void ViewerCommandTableTest::theContextMenuShowsItsCommandsEnabledAsTheStateAllows() {
    QFETCH(ViewerCommandState, state);
    QFETCH(QString, shown);
    QWidget parent;
    QStringList seen;
    QString copyKey;
    QTimer::singleShot(0, &parent, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            seen << QStringLiteral("no menu shown");
            return;
        }
        for (const QAction* action : menu->actions()) {
            seen << (action->isSeparator()
                         ? QStringLiteral("|")
                         : (action->isEnabled() ? QString() : QStringLiteral("-")) +
                               (action->isChecked() ? QStringLiteral("*") : QString()) + action->text());
            // An action without a shortcut yields an empty string, so copyKey keeps the first
            // non-empty shortcut. Follow Link comes first and has none, so the expected value is
            // Copy Text's key.
            copyKey = copyKey.isEmpty() ? action->shortcut().toString(QKeySequence::PortableText) : copyKey;
        }
        // Without this close the menu's loop would never end and choose would not return.
        menu->close();
    });
    QCOMPARE(ViewerContextMenu::choose(&parent, QPoint(10, 10), state), std::nullopt);
    QCOMPARE(seen.join(u','), shown);
    QCOMPARE(copyKey, QStringLiteral("Ctrl+C")); // the copy item names its key, the first to have one
}

// Rows off the toolbar too (the context menu's Follow Link and Shape Data) show their icon on a
// desktop whose theme lacks it.
void ViewerCommandTableTest::everyRowWithAnIconHasItsBundledFallback() {
    // Rows whose icon name is empty are skipped. Every other row, including ones that are not on
    // the toolbar, must have a resource that exists and renders.
    QStringList withIcon;
    for (const ViewerCommandRow& row : ViewerCommandTable::rows()) {
        if (!*row.icon) {
            continue;
        }
        const QString icon = QStringLiteral(":/drawlet/control/icons/%1.svg").arg(QLatin1String(row.icon));
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
        // A file that exists but does not render to a 16×16 pixmap still fails here.
        QVERIFY2(!QIcon(icon).pixmap(16, 16).isNull(), qPrintable(icon));
        withIcon << ViewerCommandTable::textOf(row);
    }
    QVERIFY(withIcon.contains(QStringLiteral("Follow Link")));
    QVERIFY(withIcon.contains(QStringLiteral("Shape Data")));
}

QTEST_MAIN(ViewerCommandTableTest)
#include "ViewerCommandTableTest.moc"
