#pragma once
// The global settings: the user's settings file (first file, normally the
// current user's "graphics.ini", set by SetConfFileName) and the fixed
// settings file "fix_Graphics.ini" of the system configuration folder (second
// file). Named keys are read from the files with their default at every call;
// the values kept here (current user, telnet tool, flags, log switch and
// level, proxy) are read by Load and written by Save.
//
// Keys of the first file:
//   [global]   AutoSave (-1: missing), IPCapture (true), MouseCapture (1),
//              CurUser (""), TelnetVia (""), CurveTracer/FlagB..FlagE (false)
//   [Deskhall] AutoLayoutLimition (200), AutoLayoutEdgeLen (100), DockCLI (0)
//   [HandleMap] ZoomMode (0)
//   [Proxy]    UseProxy (false), Address (""), Port (0), User (""),
//              Password ("", enciphered with QXDes)
// Keys of the second file:
//   [global]   RunModel (0)
//   [log]      switch (false), level (400)
//   [url]      Tutorial, Manual, Online, Forum, SketchEdition, Feedback,
//              Email, Advertise, Startpage (all ""; the addresses are the
//              installation's, not the program's)
//   [security] KeyFile (the system configuration folder's "ferranox.key")
// Where no default is given elsewhere, the default is empty or zero.
#include <memory>
#include <mutex>
#include <string>

#include "outside/basekit/CConf.h"

class CGlobalSet {
public:
    static constexpr const char* kSecondFileName = "fix_Graphics.ini";

    static CGlobalSet* Instance();
    static void Destroy();

    // The first file's path (a bare name lives in the system configuration folder).
    void SetConfFileName(const std::string& path);
    const std::string& GetConfFileName() const { return m_firstPath; }
    void SetSecondConfFileName(const std::string& path);

    // Opens both files and reads the kept values. False when a file exists
    // but cannot be read.
    bool Load();
    // Writes the kept values to the first file (and the log switch and level
    // to the second when they changed). False when a write fails.
    bool Save();
    // Saves when kept values changed since Load/Save, then closes both files.
    void Cleanup();
    // The type calculation is the device factory's; nothing to set here.
    void SetTypeCalMethod() {}

    // The two files; opened on first use.
    CConf* GetConf();
    CConf* GetSecondConf();

    // [global]
    int GetAutoSave();
    bool SetAutoSave(int minutes);
    bool GetIPCapture();
    int GetMouseCapture();
    bool SetMouseCapture(int value);
    int GetRunModel();
    // [Deskhall], [HandleMap]
    int GetAutoLayoutLimition();
    bool SetAutoLayoutLimition(int value);
    int GetAutoLayoutEdgeLen();
    bool SetAutoLayoutEdgeLen(int value);
    int GetDockCLI();
    int GetZoomMode();
    bool SetZoomMode(int value);

    // Kept values.
    std::string GetCurUser() const;
    void SetCurUser(const std::string& user);
    std::string GetTelnetVia() const;
    void SetTelnetVia(const std::string& tool);
    bool GetCurveTracer() const;   // the link tracer option
    void SetCurveTracer(bool on);
    bool GetFlagB() const;
    void SetFlagB(bool on);
    bool GetFlagC() const;
    void SetFlagC(bool on);
    bool GetFlagD() const;
    void SetFlagD(bool on);
    bool GetFlagE() const;
    void SetFlagE(bool on);
    bool GetLogSwitch() const;
    void SetLogSwitch(bool on);
    int GetLogLevel() const;
    void SetLogLevel(int level);

    // Proxy (kept); the password is held in clear in memory only.
    bool IsUseProxy() const;
    void SetUseProxy(bool on);
    std::string GetProxyAddr() const;
    void SetProxyAddr(const std::string& addr);
    int GetProxyPort() const;
    void SetProxyPort(int port);
    std::string GetProxyUserName() const;
    void SetProxyUserName(const std::string& user);
    std::string GetProxyPswd() const;
    void SetProxyPswd(const std::string& password);

    // The server session id: memory only, never written.
    std::string GetSessionId() const;
    void SetSessionId(const std::string& id);

    // Addresses of the second file's [url].
    std::string GetTutorial();
    std::string GetManual();
    std::string GetOnlineUrl();
    std::string GetFerranoxForum();
    std::string GetSketchEditionUrl();
    std::string GetFeedback();
    std::string GetEmailInfo();
    std::string GetAdvertiseUrl();
    std::string GetStartpageUrl();

    // The upper end of the main frame's busy progress range.
    unsigned short GetProgressMax() const { return 14; }

    // The cipher's key file ([security] KeyFile of the second file).
    std::string GetKeyFilePath();

private:
    CGlobalSet();
    struct Kept {
        std::string curUser, telnetVia;
        bool curveTracer = false, flagB = false, flagC = false, flagD = false, flagE = false;
        bool logSwitch = false;
        int logLevel = 400;
        bool useProxy = false;
        std::string proxyAddr;
        int proxyPort = 0;
        std::string proxyUser, proxyPswd;
    };
    void ReadKept();
    std::string Url(const char* key);
    template <class T> void Keep(T Kept::*field, const T& value);

    mutable std::recursive_mutex m_lock;
    std::string m_firstPath;
    std::string m_secondPath;
    std::unique_ptr<CConf> m_first;
    std::unique_ptr<CConf> m_second;
    Kept m_kept;
    bool m_keptChanged = false;
    bool m_logChanged = false;
    std::string m_sessionId;
};
