#pragma once
// The centre of live access: ping and traceroute run the system's tools (an argument list, a time
// limit, the output shown in a window as it arrives), a live command line opens the user's
// terminal emulator with ssh or telnet to the device's management address, and the live
// configuration is read over ssh (key-based login only: a password is never put on a command line)
// and saved into the workspace's current data set. Nothing here waits on the network in the GUI
// thread: the tools run as child processes watched by the event loop. Programs and limits are
// settings ([LiveAccess] of the user's settings file); tests may set them directly.
// Instance() answers an installed creator's object (a test's recorder) before the base object.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class LiveCommandSession;
class LiveOutputWindow;
class QWidget;

struct LiveAccessSettings {
    std::string pingProgram = "ping";
    std::string tracerouteProgram = "traceroute";
    std::string sshProgram = "ssh";
    std::string telnetProgram = "telnet";
    std::string terminal = "x-terminal-emulator";
    std::string showConfigCommand = "show run";
    int pingCount = 4;
    int maxHops = 30;
    int pingTimeLimitMs = 20000;
    int tracerouteTimeLimitMs = 90000;
    int retrieveTimeLimitMs = 60000;

    // The settings file's values over the defaults.
    static LiveAccessSettings Load();
};

// How a device is reached: its management address (or its name when no address is set) and the
// login of its access setting.
struct LiveTarget {
    std::string host;
    std::string user;
    int port = 0;
    bool ssh = false;
};

class GuiLiveAccessCenter : public CQXAdaptorBase {
public:
    // The retrieval's report: device, type, mode, the saved file (empty on failure), the reason.
    using RetrievalNotifier =
        std::function<void(const std::string& name, int type, int mode, const std::string& path, const std::string& error)>;

    static GuiLiveAccessCenter* Instance();

    const char* GetDllKey() const override;

    // True while a live run started here is still going (the check before a workspace change).
    virtual bool IsLiveAccessBusy(QWidget* parent);
    virtual bool PingDevice(const std::string& name, int type, QWidget* parent);
    virtual bool ProxyPingDevice(const std::string& name, int type, QWidget* parent);
    virtual bool PingAddress(const std::string& address, int type, QWidget* parent);
    virtual bool TracerouteDevice(const std::string& name, int type, QWidget* parent);
    virtual bool TracerouteToAddress(const std::string& address, int type, QWidget* parent);
    virtual int TracerouteFromDevice(const std::string& name, int type, const std::string& source,
                                     const std::string& destination, int value, const std::string& text,
                                     QWidget* parent);
    virtual bool NewLiveCli(const std::string& name, int type, const std::string& output);
    virtual int LiveAccessValues(int a, int b, int c, int d, QWidget* parent);
    virtual bool SetAccessInfo(const std::string& name, int type, QWidget* parent);
    // Reads the live configuration in the background; modes 0 and 2 save it into the current
    // data set, 4 into the named one. True when the run started; the notifier reports the end.
    virtual bool RetrieveLiveConfig(const std::string& name, int type, int mode, const std::string& dataSet);
    virtual void AfterDiscovery();
    virtual int PingFromDevice(void* object, int* value, QWidget* parent, const std::string& text);
    virtual bool OpenLiveCliOnAddress(const std::string& device, int mode, const std::string& address);

    // The workspace's current data set (where live files go).
    static std::string GetCurrentDataSetName();
    // The device's login as the current workspace keeps it; false without a usable host.
    static bool ResolveTarget(const std::string& name, LiveTarget& target);

    void SetSettings(const LiveAccessSettings& settings) { m_settings = settings; m_settingsLoaded = true; }
    const LiveAccessSettings& GetSettings();
    void SetRetrievalNotifier(RetrievalNotifier notifier) { m_notifier = std::move(notifier); }
    // The show-configuration command of a device (the store's device specification); an empty
    // answer, or none installed, uses the setting.
    using CommandProvider = std::function<std::string(const std::string& name, int type)>;
    void SetShowConfigCommandProvider(CommandProvider provider) { m_commandOf = std::move(provider); }
    // The windows and retrievals still open, oldest first.
    std::vector<LiveOutputWindow*> GetWindows() const;

private:
    LiveOutputWindow* StartTool(bool traceroute, const std::string& host, QWidget* parent);

    LiveAccessSettings m_settings;
    bool m_settingsLoaded = false;
    RetrievalNotifier m_notifier;
    CommandProvider m_commandOf;
    std::vector<QPointer<LiveOutputWindow>> m_windows;
    std::vector<QPointer<LiveCommandSession>> m_retrievals;
};
