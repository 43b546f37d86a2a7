// drawlet-bench-startup [DRAWING] [--repeat N]: the start-up figure. On a private session bus (a
// dbus-daemon of its own), the desktop's org.freedesktop.Application.Open of the drawing's file://
// URI is sent as the program starts (its InitInstance), and the message loop runs until the window
// is shown with the drawing's first frame painted. Wall time, the median of the
// warm runs (the first is not counted), against 300 ms plus the drawing's import, timed apart.
// The process's own start (exec, loading the libraries) is not in it. By hand, in a Release build.

#include "app/CDrawletApp.h"
#include "control/dispatch/ViewerControl.h"
#include "control/import/DocumentImporter.h"
#include "frame/CMainFrame.h"
#include "res/DrawletResources.h"

#include "DrawletIdentity.h"
#include "PrivateSessionBus.h"
#include "framework/CRecentFileList.h"
#include "framework/Resources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr double kStartupTargetMs = 300.0;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.empty()      ? 0.0
           : values.size() % 2 ? values[middle]
                               : (values[middle - 1] + values[middle]) / 2.0;
}

// Ends the wait at the first paint of the viewer's page once the drawing is in (it joined the
// recent-file list, which File > Open does right after the load).
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(CDrawletApp& app, QEventLoop& loop) : m_app(app), m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->inherits("DrawingViewer::PageView") &&
            m_app.m_pRecentFileList && !(*m_app.m_pRecentFileList)[0].isEmpty()) {
            QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
        }
        return false;
    }

private:
    CDrawletApp& m_app;
    QEventLoop& m_loop;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    // The benchmark's settings and recent files are its own, not the user's.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    test::PrivateSessionBus bus;
    if (!bus.Start()) {
        QTextStream(stderr) << bus.Error() << "\n";
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());

    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DRAWING"), QStringLiteral("The drawing to open."));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"), QStringLiteral("Warm runs."),
                                          QStringLiteral("N"), QStringLiteral("10"));
    parser.addOption(repeatOption);
    parser.process(qapp);
    const QString drawing = parser.positionalArguments().value(
        0, QStringLiteral(DRAWLET_CORPUS_DIR "/asposenet-Network_Diagram_start.vsdx"));
    const int repeats = std::max(1, parser.value(repeatOption).toInt());

    RegisterDrawletResources();
    DrawingViewer::registerViewerControl();
    const QString appId = QStringLiteral(DRAWLET_APP_ID);
    QDBusConnection desktop = QDBusConnection::connectToBus(bus.Address(), QStringLiteral("desktop"));

    std::vector<double> startups;
    std::vector<double> imports;
    for (int run = 0; run <= repeats; ++run) {
        QElapsedTimer importClock;
        importClock.start();
        const bool imported = DrawingViewer::DocumentImporter::importFile(drawing).succeeded();
        const double importMs = importClock.nsecsElapsed() / 1e6;
        if (!imported) {
            QTextStream(stderr) << "cannot import " << drawing << "\n";
            return 1;
        }

        // Each run starts with an empty recent-file list, whose first entry marks the drawing in.
        QFile::remove(home.filePath(QStringLiteral("config/%1/%2.conf")
                                        .arg(QStringLiteral(DRAWLET_MAKER), QStringLiteral(DRAWLET_NAME))));
        auto app = std::make_unique<CDrawletApp>();
        app->m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
        QEventLoop loop;
        FirstFrameWatch watch(*app, loop);
        qapp.installEventFilter(&watch);
        QElapsedTimer clock;
        clock.start();
        // The program starts as the bus starts it for the Open, which it holds until the program
        // owns its id, and which is answered in the program's loop.
        if (!app->InitInstance() || !app->GetMainFrame()) {
            QTextStream(stderr) << "the program did not start\n";
            return 1;
        }
        QDBusMessage open = QDBusMessage::createMethodCall(
            appId, QLatin1Char('/') + QString(appId).replace('.', '/'),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
        open << QStringList{QUrl::fromLocalFile(drawing).toString(QUrl::FullyEncoded)} << QVariantMap();
        const QDBusPendingCall answer = desktop.asyncCall(open);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        const double startupMs = clock.nsecsElapsed() / 1e6;
        qapp.removeEventFilter(&watch);
        if (run > 0) {
            startups.push_back(startupMs);
            imports.push_back(importMs);
        }
        app->GetMainFrame()->GetSafeHwnd()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->ExitInstance();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    const double startup = median(startups);
    const double import = median(imports);
    QTextStream out(stdout);
    out << "drawing: " << drawing << "\n"
        << "Open to the window with the first frame (median of " << repeats << " warm runs): " << startup
        << " ms\n"
        << "the drawing's import alone: " << import << " ms\n"
        << "start-up less the import: " << startup - import << " ms (target at most " << kStartupTargetMs
        << " ms): " << (startup - import <= kStartupTargetMs ? "met" : "MISSED") << "\n";
    return 0;
}
