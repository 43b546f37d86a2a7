// The template catalogue and Open URL with the real viewer control against a real HTTPS server on
// 127.0.0.1: the address the program builds is fetched, the drawing is shown, and neither source
// enters the recent-file list.

#include "DrawingFixtures.h"
#include "ProgramSession.h"
#include "RequiredTool.h"
#include "TestEnvironment.h"

#include "control/dispatch/ViewerControl.h"
#include "open/TemplateAddress.h"
#include "res/resource.h"

#include "framework/CRecentFileList.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace test;

namespace {
// Serves fixed bodies by path over TLS, and counts what it was asked for.
class TemplateServer : public QObject {
public:
    // Each accepted socket is parented to the server object, so it is deleted along with it. Its
    // readyRead signal feeds answer, which may run several times before a whole request header has
    // arrived.
    explicit TemplateServer(const QSslConfiguration& tls) {
        m_server.setSslConfiguration(tls);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }
    // Fails the running test with the reason when the port cannot be opened.
    bool Listen() {
        // Port 0 lets the system choose a free port; Base reads the chosen port back through
        // serverPort.
        const bool listening = m_server.listen(QHostAddress::LocalHost, 0);
        if (!listening) {
            QTest::qFail(qPrintable(QStringLiteral("cannot listen on 127.0.0.1: ") + m_server.errorString()),
                         __FILE__, __LINE__);
        }
        return listening;
    }
    QString Base() const {
        return QStringLiteral("https://127.0.0.1:%1/support/templates/").arg(m_server.serverPort());
    }
    void Serve(const QString& path, const QByteArray& body) { m_bodies[path] = body; }
    QStringList Requested() const { return m_requested; }

private:
    // Bytes are collected per socket until the blank line that ends the headers. The path is the
    // second space-separated word of the request line, for example "/drawings/MyDiagram.vdx" from
    // "GET /drawings/MyDiagram.vdx HTTP/1.1". The buffer is cleared, so a later request on the
    // same connection starts fresh. Unknown paths get 404 with an empty body; known ones get 200
    // with the body's length.
    void answer(QTcpSocket* socket) {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        request.clear();
        m_requested << path;
        const auto body = m_bodies.find(path);
        socket->write(body == m_bodies.end()
                          ? QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                          : "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body->second.size()) +
                                "\r\n\r\n" + body->second);
    }

    QSslServer m_server;
    std::map<QString, QByteArray> m_bodies;
    std::map<QTcpSocket*, QByteArray> m_pending;
    QStringList m_requested;
};

// Returns true only when every slot is empty. It dereferences m_pRecentFileList without a check,
// so the list must exist.
bool NoRecentFiles(CDrawletApp& app) {
    for (int i = 0; i < app.m_pRecentFileList->GetSize(); ++i) {
        if (!(*app.m_pRecentFileList)[i].isEmpty()) {
            return false;
        }
    }
    return true;
}
} // namespace

class TemplatesOverHttpsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The server is created in initTestCase, because it needs the certificate made there.
    std::unique_ptr<TemplateServer> m_server;

private slots:
    void initTestCase() {
        PrepareProgram();
        DrawingViewer::registerViewerControl();
        REQUIRE_TLS();
        REQUIRE_TOOL(openssl, "openssl", "openssl"); // makes the server's certificate
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        QProcess make;
        make.start(openssl,
                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        QFile keyFile(key);
        QFile certFile(cert);
        QVERIFY(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(certFile.readAll());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        tls.setLocalCertificate(certificate);
        m_server = std::make_unique<TemplateServer>(tls);
        QVERIFY(m_server->Listen());
        // This process trusts the test's own certificate, as a system would trust a real server's.
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(certificate);
        // Replacing the default configuration affects only sockets created after this call in this
        // process, which is why it happens before any session starts.
        QSslConfiguration::setDefaultConfiguration(trusting);
        // The template path is the one the builder produces for ID_TEMPLATE_FIRST + 2 in English,
        // and the second path is the one the Open URL test types.
        m_server->Serve(QStringLiteral("/support/templates/en-us/tf11712902.vstx"),
                        DrawingFixtures::BoxAndArrowDrawing());
        m_server->Serve(QStringLiteral("/drawings/MyDiagram.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    }
    void init() { RemoveProfileFile(); }

    // OpenDocument is called directly with the address built on the local server's base, bypassing
    // the menu. Success is checked three ways: the server saw the request, the viewer reports
    // GetCloseAllowed, and the recent list stays empty.
    void aTemplateBuiltOnTheServersBaseIsFetchedAndShown() {
        ProgramSession program;
        CChildView& view = program.Frame()->GetView();
        view.GetViewer().SetProperty(1, VT_BOOL, false); // a failure shows no alert to wait for
        const TemplateAddressBuilder builder(m_server->Base());
        QVERIFY(view.OpenDocument(builder.AddressFor(ID_TEMPLATE_FIRST + 2)));
        QVERIFY(m_server->Requested().contains(QStringLiteral("/support/templates/en-us/tf11712902.vstx")));
        QVERIFY(view.GetViewer().GetCloseAllowed());
        QVERIFY(NoRecentFiles(program.App()));
    }

    void openUrlFetchesTheTypedAddressAndShowsIt() {
        ProgramSession program;
        CChildView& view = program.Frame()->GetView();
        view.GetViewer().SetProperty(1, VT_BOOL, false);
        // replace swaps the template folder for the drawing's path, keeping the same host and the
        // chosen port.
        const QString address = m_server->Base().replace(QStringLiteral("/support/templates/"),
                                                         QStringLiteral("/drawings/MyDiagram.vdx"));
        AnswerNextModal([address](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("dlgItem1002"));
            QVERIFY(edit);
            edit->setText(address);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        program.Command(ID_FILE_OPEN_URL);
        QVERIFY(m_server->Requested().contains(QStringLiteral("/drawings/MyDiagram.vdx")));
        QVERIFY(view.GetViewer().GetCloseAllowed());
        QVERIFY(NoRecentFiles(program.App()));
    }
};

DRAWLET_TEST_MAIN(TemplatesOverHttpsTest)
#include "TemplatesOverHttpsTest.moc"
