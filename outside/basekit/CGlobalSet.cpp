/*
 * Holds the program's settings in one shared object backed by two settings files that are opened
 * on first use. Some getters and setters go straight to a file at each call, while the user, tool,
 * flag, log and proxy values live in m_kept: Load fills them, setters mark them changed, and Save
 * or Cleanup writes them back. Load has to run before Save, or the defaults in m_kept replace what
 * the first file holds. One mutex guards the creation of the object and a recursive one its
 * contents; the cipher's key is reset with neither held, because the cipher reads its key file
 * setting from here.
 */
#include "outside/basekit/CGlobalSet.h"

#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"

namespace {

constexpr const char* kGlobal = "global";
constexpr const char* kDeskhall = "Deskhall";
constexpr const char* kHandleMap = "HandleMap";
constexpr const char* kProxy = "Proxy";
constexpr const char* kLog = "log";
constexpr const char* kUrl = "url";
constexpr const char* kSecurity = "security";
constexpr const char* kKeyFileName = "ferranox.key";

// Built on the first call, so other static objects can ask for the settings while they are being
// constructed, whatever the order of initialisation across source files.
std::unique_ptr<CGlobalSet>& slot()
{
    static std::unique_ptr<CGlobalSet> s;
    return s;
}

// Separate from m_lock because it has to exist before the object does and outlive it.
std::mutex& slotLock()
{
    static std::mutex m;
    return m;
}

} // namespace

CGlobalSet::CGlobalSet() = default;

// Check and creation share one lock, so two threads calling at once get the same object. After
// Destroy the next call builds a new one with default kept values and no file names, which needs
// its names set and Load called again.
CGlobalSet* CGlobalSet::Instance()
{
    std::lock_guard<std::mutex> g(slotLock());
    if (!slot())
        slot().reset(new CGlobalSet());  // private constructor: make_unique cannot reach it
    return slot().get();
}

// Pointers obtained from Instance, GetConf and GetSecondConf are dead afterwards. Nothing is
// written here: changed kept values are lost unless Save or Cleanup ran first.
void CGlobalSet::Destroy()
{
    // Takes the object over from the slot, so that its destructor runs at the end of the function,
    // when slotLock is no longer held.
    std::unique_ptr<CGlobalSet> gone;
    {
        std::lock_guard<std::mutex> g(slotLock());
        gone = std::move(slot());
    }
    // The key file is a setting: the cipher reads it anew. Outside our lock,
    // since the cipher asks for the setting under its own.
    QXDes::ResetKey();
}

// Closes the open file so that the next GetConf opens the new path. The kept values stay until
// Load reads them again; a Save before that writes them to the new file. The cipher is left alone,
// since its key file setting is in the second file.
void CGlobalSet::SetConfFileName(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_firstPath = path;
    m_first.reset();
}

// This file names the key file, so a key read earlier may no longer be the right one. The inner
// block releases m_lock before the reset.
void CGlobalSet::SetSecondConfFileName(const std::string& path)
{
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_secondPath = path;
        m_second.reset();
    }
    QXDes::ResetKey();
}

// The settings object keeps ownership. The pointer is good until SetConfFileName, Load, Cleanup or
// Destroy drops the file, and m_lock covers only the opening, not what the caller does with the
// pointer later.
CConf* CGlobalSet::GetConf()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_first) {
        // Until a program sets it, the current user's settings file.
        const std::string path =
            m_firstPath.empty() ? QXFileSystem::GetCurrentUserFolder() + "graphics.ini" : m_firstPath;
        m_first = std::make_unique<CConf>(path);
    }
    return m_first.get();
}

CConf* CGlobalSet::GetSecondConf()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_second)
        m_second = std::make_unique<CConf>(m_secondPath.empty() ? std::string(kSecondFileName) : m_secondPath);
    return m_second.get();
}

// Expects the caller to hold m_lock, as Load does. The defaults match the initialisers of Kept, so
// a missing key and an object that was never loaded give the same value, such as 400 for the log
// level.
void CGlobalSet::ReadKept()
{
    CConf* first = GetConf();
    CConf* second = GetSecondConf();
    Kept k;
    k.curUser = first->GetStringValue(kGlobal, "CurUser", "");
    k.telnetVia = first->GetStringValue(kGlobal, "TelnetVia", "");
    k.curveTracer = first->GetBoolValue(kGlobal, "CurveTracer", false);
    k.flagB = first->GetBoolValue(kGlobal, "FlagB", false);
    k.flagC = first->GetBoolValue(kGlobal, "FlagC", false);
    k.flagD = first->GetBoolValue(kGlobal, "FlagD", false);
    k.flagE = first->GetBoolValue(kGlobal, "FlagE", false);
    k.logSwitch = second->GetBoolValue(kLog, "switch", false);
    k.logLevel = second->GetIntValue(kLog, "level", 400);
    k.useProxy = first->GetBoolValue(kProxy, "UseProxy", false);
    k.proxyAddr = first->GetStringValue(kProxy, "Address", "");
    k.proxyPort = first->GetIntValue(kProxy, "Port", 0);
    k.proxyUser = first->GetStringValue(kProxy, "User", "");
    // A password that does not decipher (another key, a damaged file) reads as empty.
    k.proxyPswd = QXDes::SimpleDecrypt(first->GetStringValue(kProxy, "Password", ""));
    // All values are replaced together after the last read. Both marks are cleared because nothing
    // has been set since.
    m_kept = std::move(k);
    m_keptChanged = false;
    m_logChanged = false;
}

// Changes that were not saved are discarded, as ReadKept overwrites m_kept and clears its marks.
bool CGlobalSet::Load()
{
    bool readable = false;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        // Without dropping both objects, GetConf and GetSecondConf would hand back the ones
        // already open instead of opening the files again.
        m_first.reset();
        m_second.reset();
        ReadKept();
        readable = GetConf()->IsReadable() && GetSecondConf()->IsReadable();
    }
    QXDes::ResetKey();
    return readable;
}

// Writes the first file's values whether or not they changed; only the log values depend on their
// mark.
bool CGlobalSet::Save()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    CConf* first = GetConf();
    const Kept& k = m_kept;
    bool ok = first->SetValue(kGlobal, "CurUser", k.curUser);
    // The call stands before "&& ok" so that it runs even after an earlier failure: one key that
    // cannot be written does not stop the others from being tried.
    ok = first->SetValue(kGlobal, "TelnetVia", k.telnetVia) && ok;
    ok = first->SetValue(kGlobal, "CurveTracer", k.curveTracer) && ok;
    ok = first->SetValue(kGlobal, "FlagB", k.flagB) && ok;
    ok = first->SetValue(kGlobal, "FlagC", k.flagC) && ok;
    ok = first->SetValue(kGlobal, "FlagD", k.flagD) && ok;
    ok = first->SetValue(kGlobal, "FlagE", k.flagE) && ok;
    ok = first->SetValue(kProxy, "UseProxy", k.useProxy) && ok;
    ok = first->SetValue(kProxy, "Address", k.proxyAddr) && ok;
    ok = first->SetValue(kProxy, "Port", k.proxyPort) && ok;
    ok = first->SetValue(kProxy, "User", k.proxyUser) && ok;
    if (k.proxyPswd.empty()) {
        ok = first->SetValue(kProxy, "Password", std::string()) && ok;
    } else {
        // Never stored in clear: a cipher failure leaves the stored value alone.
        std::string cipher;
        ok = QXDes::Encrypt(k.proxyPswd, cipher) && first->SetValue(kProxy, "Password", cipher) && ok;
    }
    // The second file belongs to the installation, so it is written only when a log setter really
    // changed something.
    if (m_logChanged) {
        CConf* second = GetSecondConf();
        bool logOk = second->SetValue(kLog, "switch", k.logSwitch);
        logOk = second->SetValue(kLog, "level", k.logLevel) && logOk;
        // Cleared on its own result, apart from the first file's. If the first file fails and the
        // log values succeed, ok is false and m_keptChanged stays as it was, but the next Save
        // leaves the second file alone.
        if (logOk)
            m_logChanged = false;
        ok = logOk && ok;
    }
    if (ok)
        m_keptChanged = false;
    return ok;
}

// Save takes m_lock again on the same thread, which works only because the mutex is recursive. The
// object stays usable: the next GetConf or GetSecondConf opens its file again.
void CGlobalSet::Cleanup()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_keptChanged || m_logChanged)
        Save();
    m_first.reset();
    m_second.reset();
}

// Shared setter for kept values of the first file. Setting the value already held leaves the mark
// alone, so Cleanup has no reason to write. The log values do not go through here, because they
// need m_logChanged instead.
template <class T>
void CGlobalSet::Keep(T Kept::*field, const T& value)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_kept.*field == value)
        return;
    m_kept.*field = value;
    m_keptChanged = true;
}

// These settings bypass m_kept, so a setter reaches the file object at once and its result tells
// whether that worked. The -1 lets a caller tell a missing key from a stored 0.
int CGlobalSet::GetAutoSave() { return GetConf()->GetIntValue(kGlobal, "AutoSave", -1); }
bool CGlobalSet::SetAutoSave(int minutes) { return GetConf()->SetValue(kGlobal, "AutoSave", minutes); }
bool CGlobalSet::GetIPCapture() { return GetConf()->GetBoolValue(kGlobal, "IPCapture", true); }
int CGlobalSet::GetMouseCapture() { return GetConf()->GetIntValue(kGlobal, "MouseCapture", 1); }
bool CGlobalSet::SetMouseCapture(int value) { return GetConf()->SetValue(kGlobal, "MouseCapture", value); }
// Taken from the second file, unlike its neighbours, and without a setter.
int CGlobalSet::GetRunModel() { return GetSecondConf()->GetIntValue(kGlobal, "RunModel", 0); }
int CGlobalSet::GetAutoLayoutLimition() { return GetConf()->GetIntValue(kDeskhall, "AutoLayoutLimition", 200); }
bool CGlobalSet::SetAutoLayoutLimition(int value) { return GetConf()->SetValue(kDeskhall, "AutoLayoutLimition", value); }
int CGlobalSet::GetAutoLayoutEdgeLen() { return GetConf()->GetIntValue(kDeskhall, "AutoLayoutEdgeLen", 100); }
bool CGlobalSet::SetAutoLayoutEdgeLen(int value) { return GetConf()->SetValue(kDeskhall, "AutoLayoutEdgeLen", value); }
int CGlobalSet::GetDockCLI() { return GetConf()->GetIntValue(kDeskhall, "DockCLI", 0); }
int CGlobalSet::GetZoomMode() { return GetConf()->GetIntValue(kHandleMap, "ZoomMode", 0); }
bool CGlobalSet::SetZoomMode(int value) { return GetConf()->SetValue(kHandleMap, "ZoomMode", value); }

// Kept strings are returned by value, copied under the lock, so a setter on another thread cannot
// change the text while it is being read.
std::string CGlobalSet::GetCurUser() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.curUser; }
void CGlobalSet::SetCurUser(const std::string& user) { Keep(&Kept::curUser, user); }
std::string CGlobalSet::GetTelnetVia() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.telnetVia; }
void CGlobalSet::SetTelnetVia(const std::string& tool) { Keep(&Kept::telnetVia, tool); }
bool CGlobalSet::GetCurveTracer() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.curveTracer; }
void CGlobalSet::SetCurveTracer(bool on) { Keep(&Kept::curveTracer, on); }
bool CGlobalSet::GetFlagB() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.flagB; }
void CGlobalSet::SetFlagB(bool on) { Keep(&Kept::flagB, on); }
bool CGlobalSet::GetFlagC() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.flagC; }
void CGlobalSet::SetFlagC(bool on) { Keep(&Kept::flagC, on); }
bool CGlobalSet::GetFlagD() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.flagD; }
void CGlobalSet::SetFlagD(bool on) { Keep(&Kept::flagD, on); }
bool CGlobalSet::GetFlagE() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.flagE; }
void CGlobalSet::SetFlagE(bool on) { Keep(&Kept::flagE, on); }

bool CGlobalSet::GetLogSwitch() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.logSwitch; }
// Sets m_logChanged rather than m_keptChanged, which is what makes Save open and write the second
// file.
void CGlobalSet::SetLogSwitch(bool on)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_kept.logSwitch != on) {
        m_kept.logSwitch = on;
        m_logChanged = true;
    }
}
int CGlobalSet::GetLogLevel() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.logLevel; }
void CGlobalSet::SetLogLevel(int level)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_kept.logLevel != level) {
        m_kept.logLevel = level;
        m_logChanged = true;
    }
}

bool CGlobalSet::IsUseProxy() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.useProxy; }
void CGlobalSet::SetUseProxy(bool on) { Keep(&Kept::useProxy, on); }
std::string CGlobalSet::GetProxyAddr() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.proxyAddr; }
void CGlobalSet::SetProxyAddr(const std::string& addr) { Keep(&Kept::proxyAddr, addr); }
int CGlobalSet::GetProxyPort() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.proxyPort; }
void CGlobalSet::SetProxyPort(int port) { Keep(&Kept::proxyPort, port); }
std::string CGlobalSet::GetProxyUserName() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.proxyUser; }
void CGlobalSet::SetProxyUserName(const std::string& user) { Keep(&Kept::proxyUser, user); }
std::string CGlobalSet::GetProxyPswd() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_kept.proxyPswd; }
void CGlobalSet::SetProxyPswd(const std::string& password) { Keep(&Kept::proxyPswd, password); }

std::string CGlobalSet::GetSessionId() const { std::lock_guard<std::recursive_mutex> g(m_lock); return m_sessionId; }
// Does not go through Keep, so a new id never marks the kept values as changed.
void CGlobalSet::SetSessionId(const std::string& id) { std::lock_guard<std::recursive_mutex> g(m_lock); m_sessionId = id; }

// The key is the name in the file, which can differ from the getter's: GetFerranoxForum asks for
// "Forum" and GetEmailInfo for "Email".
std::string CGlobalSet::Url(const char* key) { return GetSecondConf()->GetStringValue(kUrl, key, ""); }
std::string CGlobalSet::GetTutorial() { return Url("Tutorial"); }
std::string CGlobalSet::GetManual() { return Url("Manual"); }
std::string CGlobalSet::GetOnlineUrl() { return Url("Online"); }
std::string CGlobalSet::GetFerranoxForum() { return Url("Forum"); }
std::string CGlobalSet::GetSketchEditionUrl() { return Url("SketchEdition"); }
std::string CGlobalSet::GetFeedback() { return Url("Feedback"); }
std::string CGlobalSet::GetEmailInfo() { return Url("Email"); }
std::string CGlobalSet::GetAdvertiseUrl() { return Url("Advertise"); }
std::string CGlobalSet::GetStartpageUrl() { return Url("Startpage"); }

std::string CGlobalSet::GetKeyFilePath()
{
    // Read at each call, so a new second file takes effect without a reload. A path that is set is
    // used as it stands; otherwise "ferranox.key" is appended to the system configuration folder.
    const std::string set = GetSecondConf()->GetStringValue(kSecurity, "KeyFile", "");
    return set.empty() ? QXFileSystem::GetSystemConfFolder() + kKeyFileName : set;
}
