#pragma once
// The application object: start-up (InitInstance), the message loop (Run) and shutdown
// (ExitInstance); the per-user profile; the recent-file list; the application's own commands.

#include "AfxTypes.h"
#include "CCmdTarget.h"

#include <QString>
#include <memory>

class CWnd;
class CCmdUI;
class CRecentFileList;
class QEventLoop;
class QSettings;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const QString& appName = QString());
    ~CWinApp() override;

    virtual bool InitInstance();
    // Runs the message loop until the quit message, then returns ExitInstance's result.
    virtual int Run();
    // Writes the recent-file list back and returns the exit code carried by the quit message.
    virtual int ExitInstance();

    // The profile: HKCU\Software\<key>\<application name>, on this platform a settings file of the
    // user's (QSettings, native format). Numbers are 32 bits: GetProfileInt returns the stored
    // value taken as unsigned, or the default; a value of another kind reads as the default.
    void SetRegistryKey(const QString& company);
    UINT GetProfileInt(const QString& section, const QString& entry, int defaultValue);
    QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = {});
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    // A null `entry` deletes the section, a null `value` the entry.
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    QSettings* GetProfile() const { return m_profile.get(); }

    // Creates the recent-file list with `maxMRU` entries and reads it, unless the desktop's
    // privacy setting forbids a recent-documents history.
    void LoadStdProfileSettings(UINT maxMRU = 4);
    virtual void AddToRecentFileList(const QString& pathName);
    void EnableTaskbarInteraction(bool enable = true) { m_taskbarInteraction = enable; }

    // The session manager asks to commit data before a log-off or shutdown, which the user may still
    // cancel: what the end of the session writes (the recent-file list) is written now, while the
    // program goes on. Returns true: the program agrees to the session's end.
    virtual bool QueryEndSession();
    // The session ends (the session manager's order to quit, SIGTERM): ExitInstance runs without any
    // window being destroyed. Returns its exit code.
    int EndSession();
    bool HasExited() const { return m_exitDone; }

    CWnd* m_pMainWnd = nullptr;
    QString m_pszAppName;
    QString m_pszRegistryKey;
    QString m_pszProfileName;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

    // Ends the message loop (now, or as soon as Run starts).
    void PostQuitMessage(int exitCode);
    bool QuitPosted() const { return m_quitPosted; }

protected:
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);
    void SaveStdProfileSettings();

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<QSettings> m_profile;
    QEventLoop* m_loop = nullptr;
    bool m_quitPosted = false;
    int m_exitCode = 0;
    bool m_exitDone = false;
    bool m_taskbarInteraction = true;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
void AfxPostQuitMessage(int exitCode);

// Remembers the application's identity for the desktop (its desktop-file id); used for the
// recent-documents list and the window system.
void AfxSetAppUserModelID(const QString& id);
QString AfxGetAppUserModelID();

// The program's entry: makes the Qt application, runs InitInstance, the loop and ExitInstance on
// the application object, and returns the exit code. The program takes no arguments; Qt sees none
// of them. The end of the session ends the process (SessionEnd).
int AfxWinMain(int argc, char* argv[]);
