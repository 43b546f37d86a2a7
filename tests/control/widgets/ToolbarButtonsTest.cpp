// The ToolbarButtons property's stored form: what every value, of this version or an older one,
// reads as and writes back as, and the toolbar it gives.

#include "control/widgets/ToolbarButtonSet.h"
#include "control/widgets/ViewerPropertiesDialog.h"
#include "control/widgets/ViewerWidget.h"

#include <QCheckBox>
#include <QSignalSpy>

#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace DrawingViewer;

namespace {
// The set an older version stored. It must read and write back unchanged, and the toggle test
// starts from it, where "|" stands for a separator.
const QString kOlderDefaults = QStringLiteral(
    "ZoomIn,ZoomOut,FitPage,FitWidth,ActualSize,|,PreviousPage,NextPage,|,Grid,Properties,Help");
}

class ToolbarButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void storedValuesReadAndWriteBack_data();
    void storedValuesReadAndWriteBack();
    void aButtonShownAgainGoesToItsPlaceAndHiddenLosesItsText();
    void theToolbarShowsTextBesideTheIconsThatAskForIt();
    void thePropertiesDialogSwitchesEveryButtonsTextAsTheUsersChoice();
};

void ToolbarButtonsTest::storedValuesReadAndWriteBack_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    // The names whose text shows beside the icon, in the order the buttons appear.
    QTest::addColumn<QStringList>("withText");

    // Values an older version wrote read exactly as they did.
    QTest::newRow("older full set") << kOlderDefaults << kOlderDefaults << QStringList{};
    QTest::newRow("older short list") << "ZoomIn,ZoomOut,FitPage,|,NextPage"
                                      << "ZoomIn,ZoomOut,FitPage,|,NextPage" << QStringList{};
    // Names match regardless of case and surrounding spaces, and are written back in their stored
    // spelling.
    QTest::newRow("older, spaced and in any case") << " zoomin , ZOOMOUT,|"
                                                   << "ZoomIn,ZoomOut,|" << QStringList{};
    // An unknown name is dropped, and the separators around it stay.
    QTest::newRow("older with an unknown name") << "ZoomIn,Bogus,|,Help"
                                                << "ZoomIn,|,Help" << QStringList{};
    // A repeated name is dropped, but a repeated separator is kept.
    QTest::newRow("older with a repeat") << "Help,Help,|,|"
                                         << "Help,|,|" << QStringList{};
    // "None" is the empty set. It differs from the empty string, which reads as the defaults.
    QTest::newRow("older none") << "None"
                                << "None" << QStringList{};
    // This version's buttons and the marker that asks for text beside the icon.
    QTest::newRow("new buttons") << "Find,Print"
                                 << "Find,Print" << QStringList{};
    QTest::newRow("text beside icons") << "Find:Text,Print,zoomin:text"
                                       << "Find:Text,Print,ZoomIn:Text" << QStringList{"Find", "ZoomIn"};
    QTest::newRow("marker with spaces") << "Find : Text"
                                        << "Find:Text" << QStringList{"Find"};
    // A separator has no text to show, so the marker on it is dropped.
    QTest::newRow("marker on a separator") << "ZoomIn,|:Text"
                                           << "ZoomIn,|" << QStringList{};
    // Once the unknown name is dropped nothing is left, and an empty set is written as "None".
    QTest::newRow("marker on an unknown name") << "Bogus:Text"
                                               << "None" << QStringList{};
    // The second Find is dropped together with its marker, so Find shows no text.
    QTest::newRow("repeat keeps the first") << "Find,Find:Text"
                                            << "Find" << QStringList{};
}

void ToolbarButtonsTest::storedValuesReadAndWriteBack() {
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QFETCH(QStringList, withText);
    const ToolbarButtonSet set = ToolbarButtonSet::parse(stored);
    QCOMPARE(set.format(), written);
    QStringList shownWithText;
    // Walks the buttons in their stored order and collects the names of those that show text, so
    // the order of withText matters.
    for (const ToolbarButton button : set.buttons()) {
        if (set.showsText(button)) {
            shownWithText << ToolbarButtonSet::nameOf(button);
        }
    }
    QCOMPARE(shownWithText, withText);
    // What is written reads back as itself.
    QCOMPARE(ToolbarButtonSet::parse(written), set);
}

void ToolbarButtonsTest::aButtonShownAgainGoesToItsPlaceAndHiddenLosesItsText() {
    ToolbarButtonSet set = ToolbarButtonSet::parse(kOlderDefaults);
    // Find is not in the older set, so this shows it, and it lands in its fixed place between the
    // second separator and Grid rather than at the end.
    set.toggle(ToolbarButton::Find);
    QCOMPARE(set.format(),
             QStringLiteral("ZoomIn,ZoomOut,FitPage,FitWidth,ActualSize,|,PreviousPage,NextPage,|,Find,Grid,"
                            "Properties,Help"));
    set.setShowsText(ToolbarButton::Find, true);
    QVERIFY(set.format().contains(QStringLiteral("Find:Text")));
    set.toggle(ToolbarButton::Find);
    // Hiding Find and showing it again clears its marker, so the text choice does not survive a
    // hide.
    set.toggle(ToolbarButton::Find);
    QVERIFY(!set.showsText(ToolbarButton::Find));
    // A hidden button cannot show its text.
    set.toggle(ToolbarButton::Print);
    // Print is not in the older set either, so the first toggle shows it and the second hides it
    // again.
    set.toggle(ToolbarButton::Print);
    set.setShowsText(ToolbarButton::Print, true);
    QVERIFY(!set.format().contains(QStringLiteral("Print")));
    // The empty value is this version's defaults, the new buttons among them.
    const ToolbarButtonSet defaults = ToolbarButtonSet::parse(QString());
    QVERIFY(defaults.contains(ToolbarButton::Find) && defaults.contains(ToolbarButton::Print));
}

void ToolbarButtonsTest::theToolbarShowsTextBesideTheIconsThatAskForIt() {
    ViewerWidget viewer;
    DisplayOptions options = viewer.options();
    options.toolbarButtons = QStringLiteral("Find:Text,ZoomIn,Print:Text");
    viewer.setOptions(options);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Looks up the action by its object name. A missing action or button gives
    // Qt::ToolButtonFollowStyle, so an absent Find or Print fails its comparison.
    const auto styleOf = [&](const char* name) {
        auto* action = viewer.toolBar()->findChild<QAction*>(QLatin1String(name));
        const auto* button =
            action ? qobject_cast<QToolButton*>(viewer.toolBar()->widgetForAction(action)) : nullptr;
        return button ? button->toolButtonStyle() : Qt::ToolButtonFollowStyle;
    };
    QCOMPARE(styleOf("Find"), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(styleOf("Print"), Qt::ToolButtonTextBesideIcon);
    QVERIFY(styleOf("ZoomIn") != Qt::ToolButtonTextBesideIcon);
    // The viewer hands back the value it was given.
    QCOMPARE(viewer.options().toolbarButtons, QStringLiteral("Find:Text,ZoomIn,Print:Text"));
}

void ToolbarButtonsTest::thePropertiesDialogSwitchesEveryButtonsTextAsTheUsersChoice() {
    ViewerWidget viewer;
    DisplayOptions options = viewer.options();
    options.toolbarButtons = QStringLiteral("ZoomIn,|,Find:Text");
    viewer.setOptions(options);
    // Counts the emissions, so each click of the check box must be reported exactly once as the
    // user's change.
    const QSignalSpy changedByUser(&viewer, &ViewerWidget::toolbarButtonsChangedByUser);
    const std::unique_ptr<ViewerPropertiesDialog> dialog = viewer.createPropertiesDialog();
    QCheckBox* texts = nullptr;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        // If more than one box had that text, the last match would be kept. Every box is scanned
        // either way.
        texts = box->text() == QStringLiteral("Show texts beside toolbar icons") ? box : texts;
    }
    QVERIFY(texts);
    // The box is ticked only when every button shows its text. Here ZoomIn does not and Find does,
    // so it starts unticked.
    QVERIFY(!texts->isChecked()); // one of the two buttons shows its text, not every one
    texts->click();
    // Ticking it gives every button a marker. The separator takes none.
    QCOMPARE(viewer.options().toolbarButtons, QStringLiteral("ZoomIn:Text,|,Find:Text"));
    texts->click();
    QCOMPARE(viewer.options().toolbarButtons, QStringLiteral("ZoomIn,|,Find"));
    QCOMPARE(changedByUser.count(), 2);
}

QTEST_MAIN(ToolbarButtonsTest)
#include "ToolbarButtonsTest.moc"
