/*
 * Keeps the one current application object and drives its life: AfxWinMain builds the Qt
 * application, fills in the application's name, runs InitInstance, then either Run or ExitInstance
 * directly. Run turns a QEventLoop that only PostQuitMessage ends. ExitInstance writes the
 * recent-file list and flushes the profile once, however many of Run, EndSession or a failed start
 * reach it. The profile is a QSettings object made by SetRegistryKey; until it exists, every read
 * gives the default and every write returns false.
 */
#include "CWinApp.h"

#include "CCmdUI.h"
#include "CRecentFileList.h"
#include "CWnd.h"
#include "RecentDocuments.h"
#include "Resources.h"
#include "SessionEnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cstdlib>
#include <limits>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
// Function-local static set by the constructor, so the last CWinApp constructed is the current
// one.
CWinApp*& currentApp() {
    static CWinApp* app = nullptr;
    return app;
}
QString& appUserModelId() {
    static QString id;
    return id;
}
// QSettings groups by '/', so section "Settings" and entry "PreviewPages" become
// "Settings/PreviewPages".
QString key(const QString& section, const QString& entry) {
    return section + QLatin1Char('/') + entry;
}

} // namespace

CWinApp* AfxGetApp() {
    return currentApp();
}
CWnd* AfxGetMainWnd() {
    return currentApp() ? currentApp()->m_pMainWnd : nullptr;
}
void AfxPostQuitMessage(int exitCode) {
    if (currentApp()) {
        currentApp()->PostQuitMessage(exitCode);
    }
}

void AfxSetAppUserModelID(const QString& id) {
    appUserModelId() = id;
    // Before the QApplication exists the id is only stored; AfxWinMain applies it once the
    // application is made.
    if (qGuiApp) {
        QGuiApplication::setDesktopFileName(id);
    }
}
QString AfxGetAppUserModelID() {
    return appUserModelId();
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(const QString& appName) : m_pszAppName(appName) {
    currentApp() = this;
}

CWinApp::~CWinApp() {
    // Cleared only if still current, so destroying an older, replaced application leaves the newer
    // one in place.
    if (currentApp() == this) {
        currentApp() = nullptr;
    }
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::Run() {
    // A quit posted before Run, for instance during InitInstance, skips the loop entirely.
    if (!m_quitPosted) {
        QEventLoop loop;
        // m_loop points at the loop only while exec runs, so PostQuitMessage can end it.
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    // Windows destroyed during the loop's last turn are deleted before shutting down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ExitInstance();
}

void CWinApp::PostQuitMessage(int exitCode) {
    // The flag is kept even with no loop running, so a later Run returns at once with this code.
    m_quitPosted = true;
    m_exitCode = exitCode;
    if (m_loop) {
        m_loop->exit(exitCode);
    }
}

int CWinApp::ExitInstance() {
    // m_exitDone makes the writing happen once; later calls only return the exit code.
    if (!m_exitDone) {
        m_exitDone = true;
        SaveStdProfileSettings();
        if (m_profile) {
            m_profile->sync();
        }
    }
    return m_exitCode;
}

bool CWinApp::QueryEndSession() {
    // ExitInstance's own writing, without ending anything: a cancelled log-off leaves the program as
    // it was, and the list is written again, as it then is, when the program ends.
    SaveStdProfileSettings();
    if (m_profile) {
        m_profile->sync();
    }
    return true;
}

int CWinApp::EndSession() {
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const QString& company) {
    if (m_pszAppName.isEmpty()) {
        m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
    m_pszRegistryKey = company;
    m_pszProfileName = m_pszAppName;
    // The application name is filled in first so the settings are never filed under an empty
    // application name.
    m_profile =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, company, m_pszAppName);
    // A settings file that cannot be read is kept aside, so the values written at exit do not
    // replace what the user had without a copy.
    if (m_profile->status() == QSettings::FormatError) {
        const QString file = m_profile->fileName();
        // QFile::copy does not overwrite, so an older copy is removed first; only the latest
        // unreadable file is kept.
        QFile::remove(file + QStringLiteral(".corrupt"));
        QFile::copy(file, file + QStringLiteral(".corrupt"));
    }
}

UINT CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
    if (!m_profile) {
        return static_cast<UINT>(defaultValue);
    }
    const QVariant value = m_profile->value(key(section, entry));
    // A string list, or a value with no string form, counts as absent.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList || !value.canConvert<QString>()) {
        return static_cast<UINT>(defaultValue);
    }
    bool ok = false;
    // Parsed as base-10 text after trimming, so " 42 " reads as 42.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok, 10);
    // Accepts -2147483648 through 4294967295; "4294967296" or "abc" gives the default.
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max()) {
        return static_cast<UINT>(defaultValue);
    }
    // Negatives wrap: a stored -1 returns 4294967295.
    return static_cast<UINT>(number);
}

QString CWinApp::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) {
    if (!m_profile) {
        return defaultValue;
    }
    const QVariant value = m_profile->value(key(section, entry));
    if (!value.isValid() || value.typeId() == QMetaType::QStringList || !value.canConvert<QString>()) {
        return defaultValue;
    }
    return value.toString();
}

bool CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value) {
    if (!m_profile) {
        return false;
    }
    // Stored as unsigned 32 bits, so -1 is written as 4294967295 and reads back as the same UINT.
    m_profile->setValue(key(section, entry), static_cast<quint32>(value));
    return true;
}

bool CWinApp::WriteProfileString(const QString& section, const QString& entry, const QString& value) {
    if (!m_profile) {
        return false;
    }
    // Only a null string deletes; an empty but non-null string is written as an empty value.
    if (entry.isNull()) {
        m_profile->remove(section);
    } else if (value.isNull()) {
        m_profile->remove(key(section, entry));
    } else {
        m_profile->setValue(key(section, entry), value);
    }
    return true;
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU) {
    GetProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewPages"), 0);
    // With zero entries or recent documents forbidden, the list stays null, so adding, saving and
    // the menu update do nothing or disable.
    if (maxMRU != 0 && AfxRecentDocumentsAllowed()) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(
            0, QStringLiteral("Recent File List"), QStringLiteral("File%d"), static_cast<int>(maxMRU));
        m_pRecentFileList->ReadList();
    }
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::AddToRecentFileList(const QString& pathName) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(pathName);
    }
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd) {
        // The main window's OnClose destroys it, and DestroyWindow then posts the quit message.
        m_pMainWnd->SendClose();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI) {
    if (m_pRecentFileList) {
        m_pRecentFileList->UpdateMenu(cmdUI);
    } else {
        cmdUI->Enable(false);
    }
}

int AfxWinMain(int argc, char* argv[]) {
    // The program takes no arguments, and Qt's own options (-platform, -style, -reverse,
    // -qwindowtitle, ...) would change it: Qt is given the program's name alone. Qt's environment
    // variables, the way a user sets up any Qt program, still apply.
    char fallbackName[] = "drawlet";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication qapp(qtArgc, qtArgv);
    // The loop ends only through PostQuitMessage, never because the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // The application object must already exist, normally a global constructed before this call.
    CWinApp* app = AfxGetApp();
    if (!app) {
        return EXIT_FAILURE;
    }
    if (!AfxGetAppUserModelID().isEmpty()) {
        QGuiApplication::setDesktopFileName(AfxGetAppUserModelID());
    }
    // Name order: the constructor's argument, then the AFX_IDS_APP_TITLE string, then the
    // executable's name without its last suffix.
    if (app->m_pszAppName.isEmpty()) {
        app->m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
    if (app->m_pszAppName.isEmpty()) {
        app->m_pszAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    // The callback ends the process through std::_Exit with the given code, running no destructors
    // or atexit handlers.
    const SessionEnd sessionEnd(*app, [](int exitCode) { std::_Exit(exitCode); });
    if (!app->InitInstance()) {
        // A failed start still goes through ExitInstance, so the list is written and the posted
        // code, else 0, returned.
        return app->ExitInstance();
    }
    return app->Run();
}
