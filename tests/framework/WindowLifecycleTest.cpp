// The life of windows: creation runs PreCreateWindow, then OnCreate, parents before the children they
// create; destruction tells a window before its children while all of them still exist, then lets
// the objects go children first; a creation that fails or raises is undone without a message; what
// the widgets of a destroyed window still receive before they are deleted reaches no window object.

#include "MessageBoxCapture.h"
#include "TestEnvironment.h"

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "framework/OleException.h"
#include "framework/Resources.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>

namespace {
QStringList& Journal() {
    static QStringList journal;
    return journal;
}
// Every window object of the test that exists.
std::set<class Logged*>& LiveObjects() {
    static std::set<Logged*> live;
    return live;
}

enum class Failure { None, ReturnMinusOne, OleError, DispatchError, MemoryShortage, StandardError };

[[noreturn]] void Raise(Failure failure) {
    switch (failure) {
    case Failure::OleError:
        AfxThrowOleException(E_FAIL);
    case Failure::DispatchError:
        AfxThrowOleDispatchException(QStringLiteral("The viewer refused."));
    case Failure::MemoryShortage:
        throw std::bad_alloc();
    default:
        throw std::runtime_error("creation failed");
    }
}

// A window that writes each step of its life into the journal, and creates the children it is given
// in its OnCreate, as the program's frame and view do.
class Logged : public CWnd {
public:
    explicit Logged(QString name) : m_name(std::move(name)) { LiveObjects().insert(this); }
    ~Logged() override { LiveObjects().erase(this); }

    void AddChild(Logged* child, UINT id) { m_children.push_back({child, id}); }
    Failure failInCreate = Failure::None;
    bool deleteOnNcDestroy = false;
    int lastCx = -1, lastCy = -1;

    bool CreateTopLevel() {
        return CreateEx(0, QString(), m_name, WS_OVERLAPPED, QRect(0, 0, 320, 240), nullptr, 0);
    }

protected:
    bool PreCreateWindow(CREATESTRUCT& cs) override {
        Journal() << m_name + " pre";
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        return CWnd::PreCreateWindow(cs);
    }
    int OnCreate(CREATESTRUCT* cs) override {
        Journal() << m_name + (cs->dwExStyle & WS_EX_CLIENTEDGE ? " create" : " create without pre");
        if (CWnd::OnCreate(cs) == -1) {
            return -1;
        }
        for (const auto& [child, id] : m_children) {
            if (!child->Create(QString(), QString(), WS_CHILD | WS_VISIBLE, QRect(0, 0, 20, 20), this, id)) {
                return -1;
            }
        }
        if (failInCreate == Failure::ReturnMinusOne) {
            return -1;
        }
        if (failInCreate != Failure::None) {
            Raise(failInCreate);
        }
        return 0;
    }
    // Records how many windows below this one still exist, and whether its parent does, as this one
    // learns of its destruction: "A destroy with 1".
    void OnDestroy() override {
        const bool parentGone = GetParent() && !GetParent()->IsWindow();
        Journal() << QStringLiteral("%1 destroy with %2%3")
                         .arg(m_name)
                         .arg(LiveDescendants(this))
                         .arg(parentGone ? QStringLiteral(", parent gone") : QString());
    }
    static int LiveDescendants(const CWnd* wnd) {
        int count = 0;
        for (const CWnd* child : wnd->GetChildren()) {
            count += child->IsWindow() ? 1 + LiveDescendants(child) : 0;
        }
        return count;
    }
    void OnSize(UINT, int cx, int cy) override {
        lastCx = cx;
        lastCy = cy;
    }
    void PostNcDestroy() override {
        Journal() << m_name + " post";
        if (deleteOnNcDestroy) {
            delete this;
        }
    }

private:
    QString m_name;
    std::vector<std::pair<Logged*, UINT>> m_children;
};

// A parent P with children A and B, and A with child A1: P owns them, as a frame owns its bars.
struct Tree {
    Logged* p = new Logged(QStringLiteral("P"));
    Logged a{QStringLiteral("A")};
    Logged a1{QStringLiteral("A1")};
    Logged b{QStringLiteral("B")};
    Tree() {
        p->AddChild(&a, 1);
        p->AddChild(&b, 2);
        a.AddChild(&a1, 3);
    }
    ~Tree() {
        if (p->IsWindow()) {
            p->DestroyWindow();
        }
        delete p;
    }
};
// A heap window that owns its child windows as members and deletes itself, as a frame does.
struct OwningWindow : Logged {
    Logged child{QStringLiteral("C")};
    Logged grandchild{QStringLiteral("G")};
    OwningWindow() : Logged(QStringLiteral("O")) {
        AddChild(&child, 1);
        child.AddChild(&grandchild, 2);
        deleteOnNcDestroy = true;
    }
};

constexpr UINT kFrameResource = 900;
constexpr std::array<UINT, 4> kIndicators{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL};

// A frame with a menu, an accelerator and a status bar, deleting itself when its window goes, as the
// program's frame does.
class BarredFrame : public CFrameWnd {
public:
    CStatusBar statusBar;

    static void RegisterResources() {
        ResourceSet set;
        set.strings = {{kFrameResource, QStringLiteral("Barred\n")},
                       {ID_APP_EXIT, QStringLiteral("Quits the program\nExit")},
                       {ID_INDICATOR_CAPS, QStringLiteral("CAP")},
                       {ID_INDICATOR_NUM, QStringLiteral("NUM")},
                       {ID_INDICATOR_SCRL, QStringLiteral("SCRL")}};
        set.menus[kFrameResource] = {{0, MenuItemKind::Popup, QStringLiteral("&File"), 0},
                                     {1, MenuItemKind::Command, QStringLiteral("E&xit"), ID_APP_EXIT}};
        AfxAddResourceSet(ResourceLanguage::English, set);
        AfxAddAccelerators(kFrameResource, {{QKeyCombination(Qt::CTRL, Qt::Key_Q), ID_APP_EXIT}});
        AfxSetResourceLanguage(ResourceLanguage::English);
    }

protected:
    int OnCreate(CREATESTRUCT* cs) override {
        if (CFrameWnd::OnCreate(cs) == -1 || !statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM)) {
            return -1;
        }
        statusBar.SetIndicators(kIndicators.data(), static_cast<int>(kIndicators.size()));
        return 0;
    }
};

// What may still reach the widgets of a destroyed frame before the event loop deletes them: the key
// release of the key that chose File > Exit, an activation, the closing menu's own signals.
enum class Delivery {
    KeyRelease,
    ApplicationActivate,
    WindowActivate,
    MenuShow,
    MenuHover,
    MenuHide,
    MenuChoice,
    Accelerator
};
} // namespace

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Delivery)

class WindowLifecycleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<test::MessageBoxCapture> m_boxes;

private slots:
    void init() {
        Journal().clear();
        m_app = std::make_unique<CWinApp>(QStringLiteral("LifecycleTest"));
        m_boxes = std::make_unique<test::MessageBoxCapture>();
    }
    void cleanup() {
        m_boxes.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(LiveObjects().empty());
    }

    void creationRunsPreCreateWindowThenOnCreateParentsBeforeTheirChildren() {
        Tree tree;
        QVERIFY(tree.p->CreateTopLevel());
        QCOMPARE(Journal(), (QStringList{"P pre", "P create", "A pre", "A create", "A1 pre", "A1 create",
                                         "B pre", "B create"}));
        QVERIFY(tree.a1.IsWindow());
        QCOMPARE(tree.a1.GetParent(), &tree.a);
        QCOMPARE(tree.a1.GetSafeHwnd()->parentWidget(), tree.a.GetSafeHwnd());
        QCOMPARE(CWnd::FromHandle(tree.b.GetSafeHwnd()), &tree.b);
        QCOMPARE(tree.b.GetDlgCtrlID(), 2u);
        // What PreCreateWindow changed is what the window has.
        QVERIFY(tree.p->GetExStyle() & WS_EX_CLIENTEDGE);
    }

    void destructionTellsParentsBeforeChildrenWhileAllExistThenLetsGoChildrenFirst() {
        Tree tree;
        QVERIFY(tree.p->CreateTopLevel());
        QPointer<QWidget> top = tree.p->GetSafeHwnd();
        QPointer<QWidget> grandchild = tree.a1.GetSafeHwnd();
        Journal().clear();
        QVERIFY(tree.p->DestroyWindow());
        QCOMPARE(Journal(), (QStringList{"P destroy with 3", "A destroy with 1", "A1 destroy with 0",
                                         "B destroy with 0", "B post", "A1 post", "A post", "P post"}));
        for (CWnd* wnd : std::initializer_list<CWnd*>{tree.p, &tree.a, &tree.a1, &tree.b}) {
            QVERIFY(!wnd->IsWindow());
        }
        QCOMPARE(CWnd::FromHandle(top), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(top.isNull());
        QVERIFY(grandchild.isNull());
        QVERIFY(!tree.p->DestroyWindow()); // once gone, gone
    }

    void destroyingAChildLeavesItsParentAndSiblings() {
        Tree tree;
        QVERIFY(tree.p->CreateTopLevel());
        Journal().clear();
        QVERIFY(tree.a.DestroyWindow());
        QCOMPARE(Journal(), (QStringList{"A destroy with 1", "A1 destroy with 0", "A1 post", "A post"}));
        QVERIFY(tree.p->IsWindow());
        QVERIFY(tree.b.IsWindow());
        QCOMPARE(tree.p->GetChildren(), std::vector<CWnd*>{&tree.b});
        Journal().clear();
        QVERIFY(tree.p->DestroyWindow());
        QCOMPARE(Journal(), (QStringList{"P destroy with 1", "B destroy with 0", "B post", "P post"}));
    }

    void heapWindowDeletingItselfLetsItsMemberWindowsGoWithIt() {
        auto* owner = new OwningWindow;
        QVERIFY(owner->CreateTopLevel());
        Journal().clear();
        QVERIFY(owner->DestroyWindow()); // the owner is deleted here, its member windows with it
        QCOMPARE(Journal(), (QStringList{"O destroy with 2", "C destroy with 1", "G destroy with 0", "G post",
                                         "C post", "O post"}));
        QVERIFY(LiveObjects().empty());
    }

    void heapWindowWhoseCreationFailsDeletesItself_data() {
        QTest::addColumn<bool>("inChild");
        QTest::newRow("the window itself fails") << false;
        QTest::newRow("its member child fails") << true;
    }
    void heapWindowWhoseCreationFailsDeletesItself() {
        QFETCH(bool, inChild);
        auto* owner = new OwningWindow;
        (inChild ? owner->child : *owner).failInCreate = Failure::OleError;
        QVERIFY(!owner->CreateTopLevel());
        QVERIFY(LiveObjects().empty());
        QVERIFY(m_boxes->Boxes().empty());
    }

    void failedOrRaisingOnCreateFailsTheCreationWithoutAMessage_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("failing");
        for (const QString& who : {QStringLiteral("P"), QStringLiteral("A1")}) {
            const QByteArray where = who == "P" ? " in the window" : " in a grandchild";
            QTest::newRow(("-1" + where).constData()) << Failure::ReturnMinusOne << who;
            QTest::newRow(("an OLE error" + where).constData()) << Failure::OleError << who;
            QTest::newRow(("a dispatch error" + where).constData()) << Failure::DispatchError << who;
            QTest::newRow(("a memory shortage" + where).constData()) << Failure::MemoryShortage << who;
            QTest::newRow(("another error" + where).constData()) << Failure::StandardError << who;
        }
    }
    void failedOrRaisingOnCreateFailsTheCreationWithoutAMessage() {
        QFETCH(Failure, failure);
        QFETCH(QString, failing);
        Tree tree;
        (failing == "P" ? *tree.p : tree.a1).failInCreate = failure;
        QVERIFY(!tree.p->CreateTopLevel());
        QVERIFY(m_boxes->Boxes().empty());
        for (CWnd* wnd : std::initializer_list<CWnd*>{tree.p, &tree.a, &tree.a1, &tree.b}) {
            QVERIFY(!wnd->IsWindow());
        }
        // The window system destroys what was created: each window that got as far as its OnCreate
        // hears of its destruction and is let go.
        QVERIFY(!Journal().filter(QRegularExpression("^" + failing + " destroy")).isEmpty());
        QVERIFY(Journal().contains(failing + " post"));
        QVERIFY(!Journal().filter(QRegularExpression("^P destroy")).isEmpty());
        QVERIFY(Journal().contains("P post"));
        QVERIFY(!Journal().contains("B create") || Journal().contains("B post"));
    }

    void preCreateWindowRefusingMeansNoWindowAndNoOnCreate() {
        class Refusing : public CWnd {
        protected:
            bool PreCreateWindow(CREATESTRUCT&) override { return false; }
            int OnCreate(CREATESTRUCT*) override {
                Journal() << "created";
                return 0;
            }
        } refusing;
        QVERIFY(!refusing.CreateEx(0, QString(), QString(), WS_OVERLAPPED, QRect(0, 0, 10, 10), nullptr, 0));
        QVERIFY(!refusing.IsWindow());
        QVERIFY(Journal().isEmpty());
    }

    void closingATopLevelWindowDestroysIt() {
        Tree tree;
        QVERIFY(tree.p->CreateTopLevel());
        tree.p->ShowWindow(SW_SHOW);
        Journal().clear();
        tree.p->GetSafeHwnd()->close(); // the close box
        QVERIFY(!tree.p->IsWindow());
        QCOMPARE(Journal().first(), QStringLiteral("P destroy with 3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void windowObjectGoingOutOfScopeTakesItsWindowsWithIt() {
        QPointer<QWidget> top, child;
        {
            Tree tree;
            QVERIFY(tree.p->CreateTopLevel());
            top = tree.p->GetSafeHwnd();
            child = tree.a1.GetSafeHwnd();
            Journal().clear();
            delete tree.p; // without DestroyWindow first
            tree.p = new Logged(QStringLiteral("spare"));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(top.isNull());
        QVERIFY(child.isNull());
    }

    // Run under the sanitizers, this finds any widget or filter of the frame that still reaches the
    // frame or its bars once they are deleted.
    void whatReachesTheWidgetsOfADestroyedFrameReachesNoWindowObject_data() {
        QTest::addColumn<Delivery>("delivery");
        QTest::newRow("a key release") << Delivery::KeyRelease;
        QTest::newRow("the application's activation") << Delivery::ApplicationActivate;
        QTest::newRow("a window's activation") << Delivery::WindowActivate;
        QTest::newRow("a menu about to show") << Delivery::MenuShow;
        QTest::newRow("a menu item hovered") << Delivery::MenuHover;
        QTest::newRow("a menu about to hide") << Delivery::MenuHide;
        QTest::newRow("a menu item chosen") << Delivery::MenuChoice;
        QTest::newRow("an accelerator") << Delivery::Accelerator;
    }
    void whatReachesTheWidgetsOfADestroyedFrameReachesNoWindowObject() {
        QFETCH(Delivery, delivery);
        BarredFrame::RegisterResources();
        auto* frame = new BarredFrame;
        QVERIFY(frame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW));
        frame->ShowWindow(SW_SHOW);
        QPointer<QWidget> window = frame->GetSafeHwnd();
        QPointer<QMenu> menu = frame->GetMenuBar()->actions().value(0)->menu();
        QVERIFY(menu);
        QPointer<QAction> item = menu->actions().value(0);
        QVERIFY(item);
        QPointer<QShortcut> accelerator = window->findChild<QShortcut*>();
        QVERIFY(accelerator);
        // While the frame exists, its menu shows its prompts.
        emit menu->hovered(item);
        QCOMPARE(frame->GetMessageText(), QStringLiteral("Quits the program"));

        QVERIFY(frame->DestroyWindow()); // deletes the frame and its bar; the widgets go later
        QVERIFY(window);
        QWidget other;
        switch (delivery) {
        case Delivery::KeyRelease: {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier);
            QCoreApplication::sendEvent(qApp, &release);
            break;
        }
        case Delivery::ApplicationActivate: {
            QEvent activate(QEvent::ApplicationActivate);
            QCoreApplication::sendEvent(qApp, &activate);
            break;
        }
        case Delivery::WindowActivate: {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&other, &activate);
            break;
        }
        case Delivery::MenuShow:
            emit menu->aboutToShow();
            break;
        case Delivery::MenuHover:
            emit menu->hovered(item);
            break;
        case Delivery::MenuHide:
            emit menu->aboutToHide();
            break;
        case Delivery::MenuChoice:
            emit menu->triggered(item);
            break;
        case Delivery::Accelerator:
            emit accelerator->activated();
            break;
        }
        QVERIFY(!m_app->QuitPosted());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    void sizeHandlerReceivesTheClientAreaSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(640, 200);
        QTest::newRow("tall") << QSize(120, 500);
        QTest::newRow("tiny") << QSize(3, 2);
    }
    void sizeHandlerReceivesTheClientAreaSize() {
        QFETCH(QSize, size);
        Tree tree;
        QVERIFY(tree.p->CreateTopLevel());
        tree.p->ShowWindow(SW_SHOW);
        tree.p->GetSafeHwnd()->resize(size);
        const QSize client = qobject_cast<QFrame*>(tree.p->GetSafeHwnd())->contentsRect().size();
        QCOMPARE(QSize(tree.p->lastCx, tree.p->lastCy), client);
        QCOMPARE(tree.p->GetClientRect(), QRect(QPoint(0, 0), client));
        // The sunken edge PreCreateWindow asked for takes its share of the window.
        QVERIFY(client.width() < size.width() || size.width() <= 4);
    }
};

DRAWLET_TEST_MAIN(WindowLifecycleTest)
#include "WindowLifecycleTest.moc"
