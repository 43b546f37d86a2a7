// With the real viewer control: what an Open of the desktop cannot open gets the very message the
// same thing gets from File > Open (a missing file) or from Open URL (an address of another kind), a
// folder the viewer's message by its name, and nothing joins the recent-file list.

#include "MessageBoxCapture.h"
#include "PrivateSessionBus.h"
#include "ProgramSession.h"
#include "TestEnvironment.h"

#include "app/DesktopActivation.h"
#include "control/dispatch/ViewerControl.h"
#include "res/resource.h"

#include "DrawletIdentity.h"
#include "framework/CRecentFileList.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace test;

namespace {
const QString kAppId = QStringLiteral(DRAWLET_APP_ID);

// Answers the next File > Open or Open URL with `text`, typed as a user types it.
void TypeIntoNextDialog(const QString& text) {
    AnswerNextModal([text](QWidget* modal) {
        QLineEdit* field = qobject_cast<QFileDialog*>(modal)
                               ? modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                               : modal->findChild<QLineEdit*>(QStringLiteral("dlgItem1002"));
        QVERIFY(field);
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    });
}
} // namespace

class DesktopOpenMessagesTest : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    QTemporaryDir m_files;

    // The desktop's Open of `uri`, from a connection of its own, answered.
    void SendOpen(const QString& uri) {
        QDBusConnection desktop = QDBusConnection::connectToBus(m_bus.Address(), QStringLiteral("desktop"));
        QDBusMessage open = QDBusMessage::createMethodCall(kAppId, DesktopActivation::ObjectPathFor(kAppId),
                                                           QStringLiteral("org.freedesktop.Application"),
                                                           QStringLiteral("Open"));
        open << QStringList{uri} << QVariantMap();
        QDBusPendingCall answer = desktop.asyncCall(open);
        QTRY_VERIFY(answer.isFinished());
        QVERIFY2(!answer.isError(), qPrintable(answer.error().message()));
    }
    static bool RecentListEmpty(CDrawletApp& app) {
        return !app.m_pRecentFileList || app.m_pRecentFileList->GetSize() == 0 ||
               (*app.m_pRecentFileList)[0].isEmpty();
    }

private slots:
    void initTestCase() {
        PrepareProgram();
        DrawingViewer::registerViewerControl();
        QVERIFY2(m_bus.Start(), qPrintable(m_bus.Error()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.Address().toUtf8());
        QVERIFY(QDir().mkpath(m_files.filePath(QStringLiteral("a folder"))));
    }
    void init() { RemoveProfileFile(); }

    void whatCannotOpenGetsTheMessageOfTheMenusCommand_data() {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("uri");
        const QString missing = m_files.filePath(QStringLiteral("Plan für Büro 100%.vsdx"));
        QTest::newRow("a missing file, as File > Open")
            << UINT(ID_FILE_OPEN) << missing << QUrl::fromLocalFile(missing).toString(QUrl::FullyEncoded);
        QTest::newRow("another kind of address, as Open URL")
            << UINT(ID_FILE_OPEN_URL) << QStringLiteral("ftp://127.0.0.1/plan.vsdx")
            << QStringLiteral("ftp://127.0.0.1/plan.vsdx");
    }
    void whatCannotOpenGetsTheMessageOfTheMenusCommand() {
        QFETCH(UINT, command);
        QFETCH(QString, typed);
        QFETCH(QString, uri);
        ProgramSession session;
        MessageBoxCapture boxes;
        TypeIntoNextDialog(typed);
        session.Command(command);
        const QStringList fromTheMenu = boxes.Texts();
        QCOMPARE(fromTheMenu.size(), 1);
        boxes.Clear();
        SendOpen(uri);
        QTRY_COMPARE(boxes.Texts(), fromTheMenu);
        QVERIFY(RecentListEmpty(session.App()));
    }

    // The file dialog cannot choose a folder (it goes into it); handed one, the viewer says it
    // cannot open it, by its name, as for any path it cannot read.
    void aFolderGetsTheViewersMessageByItsName() {
        ProgramSession session;
        MessageBoxCapture boxes;
        SendOpen(
            QUrl::fromLocalFile(m_files.filePath(QStringLiteral("a folder"))).toString(QUrl::FullyEncoded));
        QTRY_COMPARE(boxes.Texts().size(), 1);
        QVERIFY2(boxes.Texts().front().contains(QStringLiteral("a folder")),
                 qPrintable(boxes.Texts().front()));
        QVERIFY(RecentListEmpty(session.App()));
    }
};

DRAWLET_TEST_MAIN(DesktopOpenMessagesTest)
#include "DesktopOpenMessagesTest.moc"
