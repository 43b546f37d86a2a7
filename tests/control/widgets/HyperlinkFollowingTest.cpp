// Following a shape's hyperlink in the real window, on LinkDrawing.vdx: page "Start" holds a box
// linked to shape "Target" on page "Details", one to page "Details" of the drawing "Neighbour.vdx"
// beside it, one to a script by file URL and one to a web address and, second, to "Target"; page
// "Details" holds "Target".
// The pointer shows the link; a Ctrl+click goes to the page or opens the drawing; the script is
// refused with a message and the desktop is handed nothing; the web address goes to the desktop
// only once the user agreed.

#include "control/widgets/PageView.h"
#include "control/widgets/ViewerWidget.h"
#include "framework/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace DrawingViewer;

namespace {

// Stands in for the desktop's handler of every scheme a link could name, and keeps what it was given.
class DesktopStandIn : public QObject {
    Q_OBJECT
public:
    static inline const QStringList kSchemes{"file", "http", "https", "mailto", "javascript", "data", "ftp"};
    DesktopStandIn() {
        for (const QString& scheme : kSchemes) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~DesktopStandIn() override {
        for (const QString& scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Answers every message box with `answer` and keeps what each said.
class AnsweringBoxes {
public:
    explicit AnsweringBoxes(int answer)
        : m_previous(AfxSetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
              boxes.push_back(request);
              return answer;
          })) {}
    ~AnsweringBoxes() { AfxSetMessageBoxHandler(m_previous); }
    AnsweringBoxes(const AnsweringBoxes&) = delete;
    AnsweringBoxes& operator=(const AnsweringBoxes&) = delete;
    std::vector<MessageBoxRequest> boxes;

private:
    MessageBoxHandler m_previous;
};

// Centres of the linked boxes on page "Start", in inches from its top left.
const QPointF kPageLink(0.75, 0.75);
const QPointF kDrawingLink(2.0, 0.75);
const QPointF kScriptLink(3.25, 0.75);
const QPointF kWebLink(0.75, 2.0);
const QPointF kNoLink(2.0, 2.0);

} // namespace

class HyperlinkFollowingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void thePointerShowsALinkAndItsDescription_data();
    void thePointerShowsALinkAndItsDescription();
    void aControlClickOnAPageLinkShowsThatPage();
    void aControlClickOnADrawingLinkOpensTheDrawingBesideAtItsPage();
    void aRefusedLinkSaysSoAndHandsNothingToTheDesktop();
    void aWebLinkGoesToTheDesktopOnlyOnceTheUserAgrees();
    void theContextMenuListsEachOfAShapesLinks();

private:
    void controlClick(QPointF inches);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ViewerWidget> m_viewer;
};

void HyperlinkFollowingTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char* name : {"Links.vdx", "Neighbour.vdx"}) {
        QVERIFY(QFile::copy(QStringLiteral(LINK_DRAWING), m_dir->filePath(QLatin1String(name))));
    }
    m_viewer = std::make_unique<ViewerWidget>();
    m_viewer->resize(800, 600);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QVERIFY(m_viewer->loadDocument(m_dir->filePath(QStringLiteral("Links.vdx"))));
    QCOMPARE(m_viewer->pageCount(), 2);
}

void HyperlinkFollowingTest::cleanup() {
    m_viewer.reset();
    m_dir.reset();
}

void HyperlinkFollowingTest::controlClick(QPointF inches) {
    const QPoint at = m_viewer->view()->pageTransform().map(inches).toPoint();
    QTest::mouseClick(m_viewer->view()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
}

void HyperlinkFollowingTest::thePointerShowsALinkAndItsDescription_data() {
    QTest::addColumn<QPointF>("inches");
    QTest::addColumn<QString>("tip"); // empty where no link is
    QTest::newRow("page link, its description") << kPageLink << "Details page";
    QTest::newRow("no description, the address") << kScriptLink << "file:///tmp/drawlet-link-script.sh";
    QTest::newRow("a box without a link") << kNoLink << "";
    QTest::newRow("beside every box") << QPointF(3.8, 2.8) << "";
}

void HyperlinkFollowingTest::thePointerShowsALinkAndItsDescription() {
    QFETCH(QPointF, inches);
    QFETCH(QString, tip);
    QWidget* viewport = m_viewer->view()->viewport();
    // From over a link, so that leaving one is seen as well.
    QTest::mouseMove(viewport, m_viewer->view()->pageTransform().map(kWebLink).toPoint());
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(viewport, m_viewer->view()->pageTransform().map(inches).toPoint());
    QCOMPARE(viewport->toolTip(), tip);
    QCOMPARE(viewport->cursor().shape(), tip.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void HyperlinkFollowingTest::aControlClickOnAPageLinkShowsThatPage() {
    AnsweringBoxes boxes(IDOK);
    QTest::mouseClick(m_viewer->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_viewer->view()->pageTransform().map(kPageLink).toPoint());
    QTest::qWait(50);
    QCOMPARE(m_viewer->currentPage(), 0); // a plain click selects, it does not follow
    controlClick(kPageLink);
    QTRY_COMPARE(m_viewer->currentPage(), 1);
    QCOMPARE(m_viewer->pageTabs()->currentIndex(), 1);
    QVERIFY(m_viewer->selectedShape());
    QCOMPARE(m_viewer->selectedShape()->name, QStringLiteral("Target")); // the shape the link names
    QVERIFY(boxes.boxes.empty());
}

void HyperlinkFollowingTest::aControlClickOnADrawingLinkOpensTheDrawingBesideAtItsPage() {
    AnsweringBoxes boxes(IDOK);
    controlClick(kDrawingLink);
    QTRY_COMPARE(m_viewer->documentLocation(), m_dir->filePath(QStringLiteral("Neighbour.vdx")));
    QCOMPARE(m_viewer->currentPage(), 1);
    QVERIFY(boxes.boxes.empty());
}

void HyperlinkFollowingTest::aRefusedLinkSaysSoAndHandsNothingToTheDesktop() {
    DesktopStandIn desktop;
    AnsweringBoxes boxes(IDOK);
    controlClick(kScriptLink);
    QTRY_COMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("file:///tmp/drawlet-link-script.sh")),
             qPrintable(boxes.boxes[0].text));
    QTest::qWait(50);
    QCOMPARE(desktop.opened, QList<QUrl>());
    QCOMPARE(m_viewer->currentPage(), 0);
    QCOMPARE(m_viewer->documentLocation(), m_dir->filePath(QStringLiteral("Links.vdx")));
}

void HyperlinkFollowingTest::aWebLinkGoesToTheDesktopOnlyOnceTheUserAgrees() {
    DesktopStandIn desktop;
    {
        AnsweringBoxes declined(IDCANCEL);
        controlClick(kWebLink);
        QTRY_COMPARE(declined.boxes.size(), size_t(1));
        QVERIFY(declined.boxes[0].text.contains(QStringLiteral("https://example.com/info")));
        QVERIFY(declined.boxes[0].type & MB_OKCANCEL);
        QTest::qWait(50);
        QCOMPARE(desktop.opened, QList<QUrl>());
    }
    AnsweringBoxes agreed(IDOK);
    controlClick(kWebLink);
    QTRY_COMPARE(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/info"))});
    QCOMPARE(agreed.boxes.size(), size_t(1));
}

// A Ctrl+click follows a shape's first link; its context menu lists them all under Follow Link, by
// their descriptions, and follows the one chosen.
void HyperlinkFollowingTest::theContextMenuListsEachOfAShapesLinks() {
    DesktopStandIn desktop;
    AnsweringBoxes boxes(IDCANCEL);
    QStringList listed;
    // Opens Follow Link's list from the keyboard, as a user may, and takes its second entry.
    QTimer::singleShot(0, m_viewer.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu && menu->actions().first()->menu());
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Right);
        QTimer::singleShot(0, m_viewer.get(), [&listed, menu] {
            auto* links = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(links && links != menu);
            for (const QAction* action : links->actions()) {
                listed << action->text();
            }
            links->setActiveAction(links->actions().value(1));
            QTest::keyClick(links, Qt::Key_Return);
        });
    });
    const QPoint at = m_viewer->view()->pageTransform().map(kWebLink).toPoint();
    QWidget* viewport = m_viewer->view()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);
    QCOMPARE(listed, QStringList({QStringLiteral("Vendor"), QStringLiteral("Its twin on details")}));
    QTRY_COMPARE(m_viewer->currentPage(), 1);
    QCOMPARE(m_viewer->selectedShape()->name, QStringLiteral("Target"));
    QVERIFY(boxes.boxes.empty()); // the web address, first, was not the one chosen
    QCOMPARE(desktop.opened, QList<QUrl>());
}

QTEST_MAIN(HyperlinkFollowingTest)
#include "HyperlinkFollowingTest.moc"
