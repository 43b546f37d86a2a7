// Loading from addresses against a real HTTP server on 127.0.0.1 run by the test itself: success,
// failures the user is told about, the limits on redirects, size and stalls, and certificates; and
// local paths, which are taken as given while blanks around an address are not part of it.

#include "DrawingFixtures.h"
#include "control/fetch/BackgroundImport.h"
#include "control/fetch/UrlFetcher.h"
#include "control/widgets/FindBar.h"
#include "control/widgets/PageView.h"
#include "control/widgets/ViewerWidget.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/RequiredTool.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <map>
#include <optional>

using namespace DrawingViewer;

namespace {

// Answers each request by its path from a table of raw responses; a response may hold back its end
// to stall, and the connection then stays open.
class TestHttpServer : public QObject {
public:
    // Parents the given server to this object, so both a plain QTcpServer and the QSslServer of
    // the certificate test are deleted with it. A QSslServer emits pendingConnectionAvailable only
    // once a socket's handshake has finished, so a refused certificate never reaches accept().
    explicit TestHttpServer(QTcpServer* server) : m_server(server) {
        m_server->setParent(this);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::accept);
    }
    // Fails the running test with the reason when the port cannot be opened.
    bool Listen() {
        // Port 0 lets the system choose a free port. Url() reads the chosen port back through
        // serverPort(), so no test depends on a fixed port.
        const bool listening = m_server->listen(QHostAddress::LocalHost, 0);
        if (!listening) {
            QTest::qFail(qPrintable(QStringLiteral("cannot listen on 127.0.0.1: ") + m_server->errorString()),
                         __FILE__, __LINE__);
        }
        return listening;
    }
    QString Url(const QString& scheme, const QString& path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_server->serverPort()).arg(path);
    }
    // Routing a path again replaces its earlier response. Paths are matched exactly as the request
    // line carries them.
    void Route(const QString& path, QByteArray response) { m_routes[path] = std::move(response); }
    int Requests() const { return m_requests; }

private:
    // Takes every connection waiting, not just one per signal. Each socket is parented to this
    // object and never closed here, so it lives until the server object goes. A response shorter
    // than its Content-Length therefore leaves the client waiting.
    void accept() {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    }
    // Bytes are gathered per socket until the blank line that ends a request head; any body is
    // ignored. The path is the second space-separated word of the request line, so "GET /box.vdx
    // HTTP/1.1" gives "/box.vdx". Clearing the buffer lets a kept-alive connection send another
    // request. A path with no route gets an empty 500 answer.
    void answer(QTcpSocket* socket) {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        // Only complete request heads are counted. A connection that never gets this far, such as
        // one whose TLS handshake failed, adds nothing.
        ++m_requests;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        request.clear();
        const auto route = m_routes.find(path);
        socket->write(route != m_routes.end()
                          ? route->second
                          : QByteArray("HTTP/1.1 500 No Route\r\nContent-Length: 0\r\n\r\n"));
    }

    QTcpServer* m_server;
    std::map<QString, QByteArray> m_routes;
    // Holds a partial request head for every socket seen. Entries are not removed when a socket
    // goes.
    std::map<QTcpSocket*, QByteArray> m_pending;
    int m_requests = 0;
};

// Sends a response's head, then one byte of its body every 100 ms, never more: a server too slow
// to finish and too lively for the stall time-out.
class TricklingServer : public QObject {
public:
    // Each connection gets a head promising 1,000,000 bytes and then one byte per 100 ms tick,
    // about 10 bytes a second. At that rate the body would take some 100,000 seconds to finish.
    // Each timer is a child of its socket and stops with it.
    TricklingServer() {
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
                auto* timer = new QTimer(socket);
                connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                timer->start(100);
            }
        });
    }
    // Fails the running test with the reason when the port cannot be opened.
    bool Listen() {
        const bool listening = m_server.listen(QHostAddress::LocalHost, 0);
        if (!listening) {
            QTest::qFail(qPrintable(QStringLiteral("cannot listen on 127.0.0.1: ") + m_server.errorString()),
                         __FILE__, __LINE__);
        }
        return listening;
    }
    // The path is fixed, because this server answers every connection the same way without reading
    // the request.
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/slow.vsdx").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// Content-Length is taken from the body, so "<html>hello</html>" gives "Content-Length: 18" and
// the answer ends exactly where the body does.
QByteArray okResponse(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.visio\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Builds a 302 with an empty body. The location is sent as Latin-1, which covers the ASCII
// addresses the tests build.
QByteArray redirectTo(const QString& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location.toLatin1() + "\r\nContent-Length: 0\r\n\r\n";
}

// Lists the ways the cancel test ends a waiting load. The Q_DECLARE_METATYPE below, at global
// scope, lets QTest columns and QFETCH carry these values.
enum class CancelBy { Escape, EscapeInFindBar, Button };

} // namespace

Q_DECLARE_METATYPE(CancelBy)

class UrlLoadingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawingFromHttpIsShown();
    void failuresAreReportedAndKeepTheEarlierDrawing_data();
    void failuresAreReportedAndKeepTheEarlierDrawing();
    void redirectsAreFollowedUpToFive();
    void fileUrlIsReadLocally();
    void pathsAreTakenAsGivenAndAddressesWithoutTheirBlanks_data();
    void pathsAreTakenAsGivenAndAddressesWithoutTheirBlanks();
    void untrustedCertificateIsRefused();
    void userCancelsATricklingLoadAndTheEarlierDrawingStays_data();
    void userCancelsATricklingLoadAndTheEarlierDrawingStays();
    void tricklingLoadEndsBelowTheFloorRate();
    void userCancelsASlowReadingAndTheEarlierDrawingStays();

private:
    std::unique_ptr<TestHttpServer> m_http;
    std::unique_ptr<ViewerWidget> m_viewer;
    // Gives the texts of the message boxes the capture took instead of showing them, in the order
    // they came.
    QStringList alerts() const { return m_boxes->Texts(); }
    // A cancelled load ends as a failed one: one alert that says so, no progress left, and the
    // earlier drawing, the box fixture from `earlier`, still shown.
    void expectCancelledKeeping(const QString& earlier) {
        QCOMPARE(alerts().size(), 1);
        QVERIFY2(alerts().first().contains(QStringLiteral("cancelled")), qPrintable(alerts().first()));
        QVERIFY(!m_viewer->view()->cancelButton()->isVisible());
        QCOMPARE(m_viewer->documentLocation(), earlier);
        QCOMPARE(m_viewer->document()->pages.size(), size_t(2));
    }
    // Kept in an optional so init() builds a fresh capture for each test function and cleanup()
    // ends it. Alerts from one test therefore never show up in the next.
    std::optional<test::MessageBoxCapture> m_boxes;
};

void UrlLoadingTest::init() {
    // The capture is created before anything else, so each test starts with no alerts.
    m_boxes.emplace();
    // A 400 ms stall time-out lets the "stalled server" row end quickly. The setter is static,
    // which is why cleanup() must set it back.
    UrlFetcher::setStallTimeout(std::chrono::milliseconds(400));
    m_http = std::make_unique<TestHttpServer>(new QTcpServer);
    // If the port cannot be opened, Listen() has already failed the test with the reason, and
    // QVERIFY then stops init() before a viewer is made.
    QVERIFY(m_http->Listen());
    m_viewer = std::make_unique<ViewerWidget>();
    m_viewer->resize(500, 400);
    m_viewer->show();
}

// Sets the static fetch limits back to 30 s and 60 s, so a value one test lowered, such as the 600
// ms slow-load window, does not carry into the next test.
void UrlLoadingTest::cleanup() {
    m_viewer.reset();
    m_http.reset();
    m_boxes.reset();
    UrlFetcher::setStallTimeout(std::chrono::seconds(30));
    UrlFetcher::setSlowLoadWindow(std::chrono::seconds(60));
}

void UrlLoadingTest::drawingFromHttpIsShown() {
    m_http->Route(QStringLiteral("/box.vdx"), okResponse(DrawingFixtures::BoxAndArrowDrawing()));
    QVERIFY(m_viewer->loadDocument(m_http->Url(QStringLiteral("http"), QStringLiteral("/box.vdx"))));
    QVERIFY(m_viewer->hasDocument());
    QCOMPARE(m_viewer->document()->pages.size(), size_t(2));
    QVERIFY(alerts().isEmpty());
}

void UrlLoadingTest::failuresAreReportedAndKeepTheEarlierDrawing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("reasonContains");
    QTest::newRow("not found") << "/missing.vsdx"
                               << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!")
                               << "404";
    // An empty response makes the test function route this path to a redirect to its own address,
    // a loop with no end.
    QTest::newRow("redirect loop") << "/loop" << QByteArray() << "redirect";
    QTest::newRow("not a drawing") << "/page.html" << okResponse("<html>hello</html>")
                                   << "not a Visio drawing";
    // 300,000,000 bytes is more than 256 MB, whether that is counted as 256,000,000 or as
    // 268,435,456 bytes. Only four body bytes follow and the connection stays open. The expected
    // reason therefore shows the limit is judged on the declared length rather than by waiting out
    // a stall.
    QTest::newRow("oversized body") << "/huge.vsd"
                                    << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 300000000\r\n\r\nxxxx")
                                    << "larger than 256 MB";
    // Seven of the 5000 promised bytes arrive and the connection stays open, so the load ends at
    // the 400 ms stall time-out set in init().
    QTest::newRow("stalled server") << "/stall.vsd"
                                    << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\npartial")
                                    << "stopped sending";
}

void UrlLoadingTest::failuresAreReportedAndKeepTheEarlierDrawing() {
    QFETCH(QString, path);
    QFETCH(QByteArray, response);
    QFETCH(QString, reasonContains);
    // A good drawing is loaded first, so the checks can see it is still the one shown after the
    // failure.
    m_http->Route(QStringLiteral("/box.vdx"), okResponse(DrawingFixtures::BoxAndArrowDrawing()));
    QVERIFY(m_viewer->loadDocument(m_http->Url(QStringLiteral("http"), QStringLiteral("/box.vdx"))));
    const QString address = m_http->Url(QStringLiteral("http"), path);
    m_http->Route(path, response.isEmpty() ? redirectTo(address) : response);

    QVERIFY(!m_viewer->loadDocument(address));
    QCOMPARE(alerts().size(), 1);
    // The alert must name the failing address as well as the reason, and the reason is matched
    // without regard to case.
    QVERIFY2(alerts().first().contains(address), qPrintable(alerts().first()));
    QVERIFY2(alerts().first().contains(reasonContains, Qt::CaseInsensitive), qPrintable(alerts().first()));
    QVERIFY(m_viewer->hasDocument());
    QCOMPARE(m_viewer->documentLocation(), m_http->Url(QStringLiteral("http"), QStringLiteral("/box.vdx")));
}

void UrlLoadingTest::redirectsAreFollowedUpToFive() {
    m_http->Route(QStringLiteral("/box.vdx"), okResponse(DrawingFixtures::BoxAndArrowDrawing()));
    // /hop0 -> /hop1 -> ... -> /hopN -> /box.vdx, so N + 1 redirects in all
    const auto chain = [&](int redirects, const QString& prefix) {
        // With chain(5, "five"), /five0 redirects to /five1 and so on up to /five4, which
        // redirects to /box.vdx: five redirects in all, and the lambda returns the address of
        // /five0. Each call uses its own prefix, so the two chains' routes do not overwrite each
        // other.
        for (int i = 0; i < redirects; ++i) {
            const QString next = i + 1 == redirects ? QStringLiteral("/box.vdx")
                                                    : QStringLiteral("/%1%2").arg(prefix).arg(i + 1);
            m_http->Route(QStringLiteral("/%1%2").arg(prefix).arg(i),
                          redirectTo(m_http->Url(QStringLiteral("http"), next)));
        }
        return m_http->Url(QStringLiteral("http"), QStringLiteral("/%1%2").arg(prefix).arg(0));
    };
    QVERIFY2(m_viewer->loadDocument(chain(5, QStringLiteral("five"))), qPrintable(alerts().join(u'|')));
    // Six redirects go past the limit. This failure's alert is the only one, since the five-hop
    // load raised none.
    QVERIFY(!m_viewer->loadDocument(chain(6, QStringLiteral("six"))));
    QCOMPARE(alerts().size(), 1);
}

void UrlLoadingTest::fileUrlIsReadLocally() {
    QTemporaryDir dir;
    const QString path =
        DrawingFixtures::Write(dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    QVERIFY(m_viewer->loadDocument(QUrl::fromLocalFile(path).toString()));
    QCOMPARE(m_viewer->document()->pages.front().name, QStringLiteral("First"));
}

void UrlLoadingTest::pathsAreTakenAsGivenAndAddressesWithoutTheirBlanks_data() {
    QTest::addColumn<QString>("location"); // {dir} stands for the folder, {http} for the server
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<QString>("shownAs"); // the document's location, or the name in the alert
    // The test fills in {dir} and {http} itself, since the temporary folder and the server's port
    // are known only when it runs. plan.vdx holds the blank-page drawing, so firstPage "Blank"
    // marks the file without blanks, while "First" marks the box drawing that the blank-named
    // files hold. Only "other.vdx" without its blank exists, so a trimmed path would wrongly open
    // it. In the file address, %20 is the name's encoded trailing blank and is kept, while the
    // blanks outside the address are dropped.
    const struct {
        const char* name;
        const char* location;
        bool opens;
        const char* firstPage;
        const char* shownAs;
    } table[] = {
        {"plain path", "plan.vdx", true, "Blank", "plan.vdx"},
        {"trailing space", "plan.vdx ", true, "First", "plan.vdx "},
        {"leading space", " plan.vdx", true, "First", " plan.vdx"},
        {"absolute path, trailing space", "{dir}/plan.vdx ", true, "First", "{dir}/plan.vdx "},
        {"trailing space, only the name without it exists", "other.vdx ", false, "", "other.vdx "},
        {"address in blanks", "  {http}/box.vdx \t", true, "First", "{http}/box.vdx"},
        {"file address in blanks", " file://{dir}/plan.vdx%20 ", true, "First", "file://{dir}/plan.vdx%20"},
    };
    for (const auto& row : table) {
        QTest::newRow(row.name) << QString::fromLatin1(row.location) << row.opens
                                << QString::fromLatin1(row.firstPage) << QString::fromLatin1(row.shownAs);
    }
}

// A blank is a legal part of a file name, so a path opens the file of exactly that name; an address is
// recognised, fetched and named without the blanks around it.
void UrlLoadingTest::pathsAreTakenAsGivenAndAddressesWithoutTheirBlanks() {
    QFETCH(QString, location);
    QFETCH(bool, opens);
    QFETCH(QString, firstPage);
    QFETCH(QString, shownAs);
    QTemporaryDir dir;
    const QByteArray box = DrawingFixtures::BoxAndArrowDrawing();
    // The name without its blanks holds another drawing, so opening the wrong file shows.
    for (const auto& [name, bytes] : {std::pair{"plan.vdx", DrawingFixtures::BlankPageDrawing()},
                                      {"plan.vdx ", box},
                                      {" plan.vdx", box},
                                      {"other.vdx", box}}) {
        // Write returns an empty path when it cannot write, which would leave a row testing files
        // that are not there.
        QVERIFY(!DrawingFixtures::Write(dir, QString::fromLatin1(name), bytes).isEmpty());
    }
    m_http->Route(QStringLiteral("/box.vdx"), okResponse(box));
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("{dir}"), dir.path())
            .replace(QStringLiteral("{http}"), m_http->Url(QStringLiteral("http"), QString()));
    };
    location = expand(location);
    shownAs = expand(shownAs);
    const QString workingDir = QDir::currentPath();
    // Relative names resolve against the working folder. It is switched to the temporary folder
    // for the load alone and restored before any check, so a failing check cannot leave the
    // process in the wrong folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool opened = m_viewer->loadDocument(location);
    QDir::setCurrent(workingDir);

    QCOMPARE(opened, opens);
    if (!opens) {
        QCOMPARE(alerts().size(), 1);
        // The alert quotes the name as typed, blanks and all: "other.vdx " keeps its trailing
        // blank inside the quotes.
        QVERIFY2(alerts().first().contains(u'"' + shownAs + u'"'), qPrintable(alerts().first()));
        QVERIFY(!m_viewer->hasDocument());
        return;
    }
    QVERIFY2(alerts().isEmpty(), qPrintable(alerts().join(u'|')));
    QCOMPARE(m_viewer->document()->pages.front().name, firstPage);
    QCOMPARE(m_viewer->documentLocation(), shownAs);
}

// A server whose certificate nobody vouches for is not trusted, and nothing is loaded from it.
void UrlLoadingTest::untrustedCertificateIsRefused() {
    REQUIRE_TLS();
    REQUIRE_TOOL(openssl, "openssl", "openssl"); // makes the test's self-signed certificate
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QCOMPARE(QProcess::execute(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                         "-subj", "/CN=127.0.0.1", "-keyout", keyPath, "-out", certPath}),
             0);
    QFile keyFile(keyPath);
    QFile certFile(certPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    // Starting from the default configuration keeps its other settings. The server is handed to
    // TestHttpServer, which becomes its parent and deletes it when https leaves scope.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    auto* sslServer = new QSslServer;
    sslServer->setSslConfiguration(tls);
    TestHttpServer https(sslServer);
    QVERIFY(https.Listen());
    https.Route(QStringLiteral("/box.vdx"), okResponse(DrawingFixtures::BoxAndArrowDrawing()));

    // The certificate is self-signed and vouched for by nothing the client trusts, so the
    // handshake fails and the load fails with it.
    QVERIFY(!m_viewer->loadDocument(https.Url(QStringLiteral("https"), QStringLiteral("/box.vdx"))));
    QCOMPARE(alerts().size(), 1);
    QVERIFY(!m_viewer->hasDocument());
    QCOMPARE(https.Requests(), 0); // the request never got past the handshake
}

void UrlLoadingTest::userCancelsATricklingLoadAndTheEarlierDrawingStays_data() {
    QTest::addColumn<CancelBy>("by");
    QTest::newRow("Escape") << CancelBy::Escape;
    QTest::newRow("Escape in the open find bar") << CancelBy::EscapeInFindBar;
    QTest::newRow("Cancel button") << CancelBy::Button;
}

void UrlLoadingTest::userCancelsATricklingLoadAndTheEarlierDrawingStays() {
    QFETCH(CancelBy, by);
    m_http->Route(QStringLiteral("/box.vdx"), okResponse(DrawingFixtures::BoxAndArrowDrawing()));
    const QString good = m_http->Url(QStringLiteral("http"), QStringLiteral("/box.vdx"));
    QVERIFY(m_viewer->loadDocument(good));
    TricklingServer slow;
    QVERIFY(slow.Listen());
    // The open bar's Escape closes it; while a load waits the key is the load's.
    QApplication::setActiveWindow(m_viewer.get());
    QVERIFY(QTest::qWaitForWindowActive(m_viewer.get()));
    if (by == CancelBy::EscapeInFindBar) {
        m_viewer->openFind();
        QTRY_VERIFY(m_viewer->findBar()->field()->hasFocus());
    }

    bool buttonShown = false;
    // The timer can only fire while loadDocument() further down is still waiting, and only if that
    // wait keeps the event loop running, which this test depends on. The lambda's reference
    // captures stay valid because loadDocument() returns only after the load has ended.
    QTimer::singleShot(300, this, [&] {
        QPushButton* cancel = m_viewer->view()->cancelButton();
        buttonShown = cancel->isVisible();
        // This PageDown is checked after the load: currentPage() must still be 0.
        QTest::keyClick(m_viewer->view(), Qt::Key_PageDown); // refused while the load waits
        switch (by) {
        case CancelBy::Escape:
            QTest::keyClick(m_viewer->view(), Qt::Key_Escape);
            break;
        case CancelBy::EscapeInFindBar:
            QTest::keyClick(m_viewer->findBar()->field(), Qt::Key_Escape);
            break;
        case CancelBy::Button:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        }
    });
    // The trickling server never finishes, so this call can only return through the cancel sent
    // from the timer above.
    QVERIFY(!m_viewer->loadDocument(slow.Url()));
    QVERIFY(buttonShown);
    expectCancelledKeeping(good);
    // A failing QCOMPARE in expectCancelledKeeping returns only from that helper, so the test has
    // to end here itself.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_viewer->currentPage(), 0);
    // The find bar stays open only when it was opened, because its Escape went to the waiting load
    // instead of closing the bar.
    QCOMPARE(m_viewer->findBar()->isVisible(), by == CancelBy::EscapeInFindBar);

    // Nothing of the cancel lingers: the next load goes through.
    QVERIFY(m_viewer->loadDocument(good));
    // Still only the one alert from the cancel, so the new load added none.
    QCOMPARE(alerts().size(), 1);
}

void UrlLoadingTest::tricklingLoadEndsBelowTheFloorRate() {
    // Sets a 600 ms window in place of 60 s. A byte every 100 ms keeps the 400 ms stall time-out
    // from firing, so only the rate check can end the load. cleanup() sets the window back.
    UrlFetcher::setSlowLoadWindow(std::chrono::milliseconds(600));
    TricklingServer slow;
    QVERIFY(slow.Listen());
    QVERIFY(!m_viewer->loadDocument(slow.Url()));
    QCOMPARE(alerts().size(), 1);
    QVERIFY2(alerts().first().contains(QStringLiteral("too slowly")), qPrintable(alerts().first()));
    QVERIFY(!m_viewer->hasDocument());
}

// A drawing that takes libvisio seconds is read off the window's thread: the view shows it is being
// read, with its Cancel button, and Escape ends the wait as a failed load.
void UrlLoadingTest::userCancelsASlowReadingAndTheEarlierDrawingStays() {
    QTemporaryDir dir;
    const QString good =
        DrawingFixtures::Write(dir, QStringLiteral("box.vdx"), DrawingFixtures::BoxAndArrowDrawing());
    const QString large =
        DrawingFixtures::Write(dir, QStringLiteral("many.vdx"), DrawingFixtures::ManyBoxesDrawing(5000));
    QVERIFY(m_viewer->loadDocument(good));

    bool buttonShown = false;
    // At twice kQuietWait the reading is still going on and the view shows its Cancel button.
    // Escape on the view then ends the wait.
    QTimer::singleShot(BackgroundImport::kQuietWait * 2, this, [&] {
        buttonShown = m_viewer->view()->cancelButton()->isVisible();
        QTest::keyClick(m_viewer->view(), Qt::Key_Escape);
    });
    // A drawing of 5000 boxes takes long enough to read that the timer fires while loadDocument()
    // waits.
    QVERIFY(!m_viewer->loadDocument(large));
    QVERIFY(buttonShown);
    expectCancelledKeeping(good);
    if (QTest::currentTestFailed()) {
        return;
    }

    // The next reading waits for the dropped one, then goes through, shown as it waits.
    QVERIFY(m_viewer->loadDocument(large));
    // The dropped reading may still be running, so this load waits for it and then runs. It shows
    // the drawing's single page, "Many".
    QCOMPARE(m_viewer->document()->pages.size(), size_t(1));
    QCOMPARE(m_viewer->document()->pages.front().name, QStringLiteral("Many"));
    // Still only the single alert from the cancelled load.
    QCOMPARE(alerts().size(), 1);
}

QTEST_MAIN(UrlLoadingTest)
#include "UrlLoadingTest.moc"
