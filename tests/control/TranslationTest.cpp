// The viewer control's own texts in the host's languages: every text the code marks has its finished
// German, the compiled translation carries it, and a control created under the German rule shows it.

#include "control/dispatch/ViewerControl.h"
#include "framework/DispatchControl.h"
#include "framework/Resources.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ScopedResourceLanguage.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewerIds.h"

#include <QAccessible>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// The lupdate source the build names; the tests read it as XML, while the compiled form below is
// what the control loads.
const QString kGermanSource = QStringLiteral(DRAWLET_CONTROL_TS_DE);
// The compiled German embedded in the resources; initTestCase fails the whole case when it cannot
// be loaded from there.
const QString kGermanCompiled = QStringLiteral(":/i18n/drawlet_control_de.qm");
// Qt's own German for its standard texts; the language test only checks that this file exists, and
// compares the Cancel text Qt gives.
const QString kQtGermanCompiled =
    QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");

// One <message> of a .ts file, tagged with the name of the context read last before it.
struct Message {
    QString context, source, translation, type; // type is empty for a finished translation
};

// The messages of a translation source, as lupdate wrote them.
QList<Message> readMessages(const QString& path) {
    QList<Message> messages;
    QFile file(path);
    // An unreadable file gives an empty list; the data function below turns that into a failure
    // rather than zero rows.
    if (!file.open(QIODevice::ReadOnly)) {
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A new message starts empty; the source and translation elements that follow fill the
            // last one, and any met before the first message are dropped.
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source") && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            // The type attribute must be read before readElementText, which leaves the reader on
            // the end element, where there are no attributes.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

// The placeholders %1, %2, ... a text fills in, sorted, so a translation cannot drop or add one.
QStringList placeholdersOf(const QString& text) {
    QStringList found;
    // One digit only: "%12" counts as "%1". Sorting makes order free, so "%2 of %1" and "%1 of %2"
    // both give ["%1", "%2"].
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("%\\d")).globalMatch(text)) {
        found << match.captured();
    }
    found.sort();
    return found;
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyControlTextHasAFinishedGermanTranslation_data();
    void everyControlTextHasAFinishedGermanTranslation();
    void theGermanSourceHoldsEveryTextTheCodeMarks();
    void aControlSpeaksTheLanguageOfTheHostsRule_data();
    void aControlSpeaksTheLanguageOfTheHostsRule();

private:
    // Used only through translate() to look texts up; it is never installed.
    QTranslator m_german;
};

void TranslationTest::initTestCase() {
    // The control class must be registered before AfxFindControlClass can find it.
    DrawingViewer::registerViewerControl();
    QVERIFY2(m_german.load(kGermanCompiled), "the German translation is not embedded");
}

void TranslationTest::cleanupTestCase() {
    // Leaves the process under the English rule, whatever the last data row chose.
    AfxSetResourceLanguage(ResourceLanguage::English);
}

void TranslationTest::everyControlTextHasAFinishedGermanTranslation_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("type");
    const QList<Message> messages = readMessages(kGermanSource);
    // An unreadable source would leave no rows and so pass unseen.
    QVERIFY2(messages.size() >= 50, qPrintable(kGermanSource));
    for (const Message& message : messages) {
        // The row name is the context and the first 40 characters of the source with its
        // whitespace collapsed, so a failing row can be found in the .ts file.
        QTest::addRow("%s: %s", qPrintable(message.context), qPrintable(message.source.simplified().left(40)))
            << message.context << message.source << message.translation << message.type;
    }
}

void TranslationTest::everyControlTextHasAFinishedGermanTranslation() {
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, type);
    // Any type attribute, such as "unfinished", fails the row and names the type.
    QVERIFY2(type.isEmpty(), qPrintable(QStringLiteral("marked %1").arg(type)));
    QVERIFY(!translation.trimmed().isEmpty());
    QCOMPARE(placeholdersOf(translation), placeholdersOf(source));
    // A .qm that was not rebuilt after the .ts changed fails here, even when the .ts itself is
    // complete.
    QCOMPARE(m_german.translate(context.toUtf8().constData(), source.toUtf8().constData()), translation);
}

// lupdate run over the control's sources into a copy of the German source adds every marked text
// it lacks, unfinished; so a new text without its German shows here.
void TranslationTest::theGermanSourceHoldsEveryTextTheCodeMarks() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("drawlet_control_de.ts"));
    QVERIFY(QFile::copy(kGermanSource, copy));
    // The copy may keep the source file's read-only mode, and lupdate must write into it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // -no-obsolete drops texts the code no longer marks, and "-locations none" keeps lupdate from
    // rewriting location data. Only the control folder is scanned.
    lupdate.start(QStringLiteral(DRAWLET_LUPDATE),
                  {QStringLiteral("-I"), QStringLiteral(DRAWLET_SOURCE_DIR), QStringLiteral("-no-obsolete"),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(DRAWLET_SOURCE_DIR "/control"), QStringLiteral("-ts"), copy});
    // -1 waits with no time limit, so a hung lupdate hangs the test instead of passing it.
    QVERIFY(lupdate.waitForFinished(-1));
    QCOMPARE(lupdate.exitCode(), 0);
    QStringList lacking;
    for (const Message& message : readMessages(copy)) {
        if (!message.type.isEmpty()) {
            lacking << message.context + QStringLiteral(": ") + message.source;
        }
    }
    QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join(QLatin1Char('\n'))));
    // With -no-obsolete, a text the source keeps but the code no longer marks is dropped from the
    // copy, so the counts differ; new texts are caught by the check above.
    QCOMPARE(readMessages(copy).size(), readMessages(kGermanSource).size());
}

void TranslationTest::aControlSpeaksTheLanguageOfTheHostsRule_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("zoomIn");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("notFound");
    const QString german[] = {
        QStringLiteral("Vergrößern"), QStringLiteral("Abbrechen"), QStringLiteral("Zeichnungsviewer"),
        QStringLiteral("Die Datei wurde nicht gefunden."), QStringLiteral("Nicht gefunden")};
    const QString english[] = {QStringLiteral("Zoom In"), QStringLiteral("Cancel"),
                               QStringLiteral("Drawing viewer"), QStringLiteral("The file was not found."),
                               QStringLiteral("Not found")};
    // In this order: a control made after the language changed back must not keep the German.
    QTest::newRow("German") << int(ResourceLanguage::German) << german[0] << german[1] << german[2]
                            << german[3] << german[4];
    QTest::newRow("English after German") << int(ResourceLanguage::English) << english[0] << english[1]
                                          << english[2] << english[3] << english[4];
    QTest::newRow("German again") << int(ResourceLanguage::German) << german[0] << german[1] << german[2]
                                  << german[3] << german[4];
}

void TranslationTest::aControlSpeaksTheLanguageOfTheHostsRule() {
    QFETCH(int, language);
    QFETCH(QString, zoomIn);
    QFETCH(QString, cancel);
    QFETCH(QString, caption);
    QFETCH(QString, reason);
    QFETCH(QString, notFound);
    // The control is created after the language is set, so its texts come from the rule of this
    // row.
    const test::ScopedResourceLanguage chosen(static_cast<ResourceLanguage>(language));
    // Records the message boxes the control raises; the failed load at the end reads them.
    test::MessageBoxCapture boxes;
    QWidget host;
    std::unique_ptr<IDispatchControl> control =
        AfxFindControlClass(QString::fromLatin1(test::kViewerClassId))(&host);
    QVERIFY(control);

    // The first toolbar under the control's widget; its actions carry the button texts.
    auto* toolbar = control->Widget()->findChild<QToolBar*>();
    QVERIFY(toolbar);
    QStringList buttons;
    for (const QAction* action : toolbar->actions()) {
        buttons << action->text();
    }
    QVERIFY2(buttons.contains(zoomIn), qPrintable(buttons.join(QLatin1String(", "))));
    // What assistive tools read out for the button.
    auto* zoomInAction = toolbar->findChild<QAction*>(QStringLiteral("ZoomIn"));
    QVERIFY(zoomInAction);
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(toolbar->widgetForAction(zoomInAction));
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), zoomIn);

    // The find bar's answer for a text that is nowhere.
    auto* findField = control->Widget()->findChild<QLineEdit*>(QStringLiteral("findField"));
    auto* findStatus = control->Widget()->findChild<QLabel*>(QStringLiteral("findStatus"));
    QVERIFY(findField && findStatus);
    // The status label is read straight after the text is set, so the control must answer
    // synchronously.
    findField->setText(QStringLiteral("nowhere"));
    QCOMPARE(findStatus->text(), notFound);

    QStringList pushButtons;
    for (const QPushButton* button : control->Widget()->findChildren<QPushButton*>()) {
        pushButtons << button->text();
    }
    QVERIFY2(pushButtons.contains(cancel), qPrintable(pushButtons.join(QLatin1String(", "))));

    // Qt's own texts, as in the print dialog; the package qt6-translations-l10n brings their German.
    QVERIFY2(QFile::exists(kQtGermanCompiled), qPrintable(kQtGermanCompiled + QStringLiteral(" is missing")));
    const QDialogButtonBox qtButtons(QDialogButtonBox::Cancel);
    // The ampersand that marks a mnemonic is stripped so only the visible text is compared.
    QCOMPARE(qtButtons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);

    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.vsdx"));
    // A missing file makes LoadDocument answer false and raise exactly one box, whose caption and
    // text come from the chosen language.
    QCOMPARE(control->Invoke(test::Dispid::LoadDocument, DISPATCH_METHOD, {missing}), QVariant(false));
    QCOMPARE(boxes.Boxes().size(), size_t(1));
    QCOMPARE(boxes.Boxes().front().caption, caption);
    QVERIFY2(boxes.Boxes().front().text.contains(reason), qPrintable(boxes.Boxes().front().text));
}

DRAWLET_TEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
